"""Building blocks for writing movie art sources from Python.

A Movie collects symbols (clips, shapes, text boxes) and sounds and writes
them as the packer's source JSON. Every placement gets a depth of its own in
the order it is added, so later placements paint on top and no two ever
share a depth.
"""

import json
import math

LANGUAGES = ["english", "arabic", "danish", "french", "german", "greek", "italian",
             "japanese", "korean", "malay", "polish", "portuguese", "russian", "spanish",
             "swedish", "turkish", "vietnamese", "chineses", "chineseT", "dutch"]

# Fonts that carry each script well; the rest use the Latin/Greek/Cyrillic face.
FONT_BY_LANGUAGE = {
    "arabic": "Noto Sans Arabic",
    "japanese": "Noto Sans CJK JP",
    "korean": "Noto Sans CJK KR",
    "chineses": "Noto Sans CJK SC",
    "chineseT": "Noto Sans CJK TC",
}
LATIN_FONT = "Noto Sans"


def font_for(language):
    return FONT_BY_LANGUAGE.get(language, LATIN_FONT)


def _char_em(ch, bold):
    """A generous estimate of one character's advance in em."""
    o = ord(ch)
    if o >= 0x2E80:  # CJK, kana, hangul, full-width forms
        return 1.0
    if ch == " ":
        return 0.28
    if ch in "il.,:;'!|":
        return 0.3
    if ch.isupper() or ch in "mwMW":
        return 0.72 if bold else 0.68
    return 0.6 if bold else 0.56


def text_width(text, size, bold=False):
    return sum(_char_em(c, bold) for c in text) * size


def fit_size(text, width, size, bold=False, minimum=12):
    """The largest font size up to `size` at which `text` fits `width`."""
    w = text_width(text, size, bold)
    if w <= width:
        return size
    return max(minimum, math.floor(size * width / w))


def mix(a, b, t):
    """The colour t of the way from a to b (both #rrggbb)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


# ---- shapes ---------------------------------------------------------------

def rect(x, y, w, h, fill=None, stroke=None, sw=None):
    return _shape("rect", x, y, w, h, fill, stroke, sw)


def rrect(x, y, w, h, r, fill=None, stroke=None, sw=None):
    s = _shape("roundRect", x, y, w, h, fill, stroke, sw)
    s["radius"] = r
    return s


def ellipse(x, y, w, h, fill=None, stroke=None, sw=None):
    return _shape("ellipse", x, y, w, h, fill, stroke, sw)


def circle(cx, cy, r, fill=None, stroke=None, sw=None):
    return ellipse(cx - r, cy - r, 2 * r, 2 * r, fill, stroke, sw)


def path(ops, fill=None, stroke=None, sw=None, evenodd=False):
    s = {"type": "path", "path": ops}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = sw or 2
    if evenodd:
        s["fillRule"] = "evenodd"
    return s


def polygon(points, fill=None, stroke=None, sw=None):
    ops = [["M", round(points[0][0], 2), round(points[0][1], 2)]]
    ops += [["L", round(x, 2), round(y, 2)] for x, y in points[1:]]
    ops.append(["Z"])
    return path(ops, fill, stroke, sw)


def pill_shapes(w, h, fill, edge):
    """A raised pill-shaped button face of w by h: shadow, face and a highlight."""
    r = h * 0.3
    return [rrect(0, 6, w, h, r, edge), rrect(0, 0, w, h, r, fill, edge, 3),
            rrect(8, 5, w - 16, h * 0.42, r * 0.7, "#ffffff40")]


def round_shapes(d, fill, edge):
    """A raised round button face of diameter d: shadow, face and a highlight."""
    r = d / 2
    return [circle(r, r + 5, r, edge), circle(r, r, r, fill, edge, 3),
            ellipse(r * 0.45, r * 0.15, r * 1.1, r * 0.7, "#ffffff40")]


def _shape(kind, x, y, w, h, fill, stroke, sw):
    s = {"type": kind, "x": round(x, 2), "y": round(y, 2), "w": round(w, 2), "h": round(h, 2)}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = sw or 2
    return s


# ---- symbols --------------------------------------------------------------

class Clip:
    def __init__(self, movie, sid, frames, labels, linkage, params, resting, localised, shapes):
        self.movie = movie
        self.id = sid
        self.frames = frames
        self.labels = labels or []
        self.linkage = linkage
        self.params = params
        self.resting = resting
        self.localised = localised
        self.shapes = shapes or []
        self.placements = []

    def place(self, symbol, name=None, x=0, y=0, first=1, last=None, scale=None, sx=1, sy=1,
              rotation=0, alpha=1, visible=True, keys=None, mask_until=None):
        """Puts `symbol` (an id or a Clip) on frames first..last (default: first only)."""
        sid = symbol.id if isinstance(symbol, Clip) else symbol
        if sid not in self.movie.symbols:
            raise KeyError("unknown symbol " + sid)
        last = first if last is None else last
        if not (1 <= first <= last <= self.frames):
            raise ValueError(f"{self.id}: span {first}..{last} outside 1..{self.frames}")
        if scale is not None:
            sx = sy = scale
        key = {"frame": first, "x": round(x, 2), "y": round(y, 2)}
        if sx != 1:
            key["scaleX"] = sx
        if sy != 1:
            key["scaleY"] = sy
        if rotation:
            key["rotation"] = rotation
        if alpha != 1:
            key["alpha"] = alpha
        p = {"symbol": sid, "depth": len(self.placements) + 1, "first": first, "last": last,
             "keys": [key] + (keys or [])}
        if name:
            p["name"] = name
        if not visible:
            p["visible"] = False
        if mask_until is not None:
            p["maskUntil"] = mask_until
        self.placements.append(p)
        return p

    def label(self, name, frame):
        self.labels.append({"name": name, "frame": frame})

    def to_json(self):
        d = {"id": self.id, "kind": "clip", "frames": self.frames}
        if self.linkage:
            d["linkage"] = self.linkage
        if self.params:
            d["params"] = self.params
        if self.resting:
            d["resting"] = True
        if self.localised:
            d["localised"] = True
        d["labels"] = self.labels
        if self.shapes:
            d["shapes"] = self.shapes
        d["placements"] = self.placements
        return d


class Movie:
    def __init__(self, background="#101828"):
        self.background = background
        self.symbols = {}
        self.order = []
        self.sounds = []
        self.document = None
        self._auto = 0

    def _add(self, sid, obj):
        if sid in self.symbols:
            raise KeyError("symbol defined twice: " + sid)
        self.symbols[sid] = obj
        self.order.append(sid)
        return obj

    def auto_id(self, stem):
        self._auto += 1
        return f"{stem}#{self._auto}"

    def clip(self, sid, frames=1, labels=None, linkage=None, params=None, resting=False,
             localised=False, shapes=None):
        return self._add(sid, Clip(self, sid, frames, labels, linkage, params, resting, localised, shapes))

    def shape(self, sid, shapes):
        self._add(sid, {"id": sid, "kind": "shape", "shapes": shapes})
        return sid

    def text(self, sid, text, width, height, size=28, color="#ffffff", align="center", bold=False,
             font=LATIN_FONT, takes_pointer=False):
        self._add(sid, {"id": sid, "kind": "text", "text": text, "width": round(width, 2),
                        "height": round(height, 2), "font": font, "size": size, "color": color,
                        "align": align, "bold": bold, "takesPointer": takes_pointer})
        return sid

    def sound(self, name, file):
        self.sounds.append({"name": name, "file": file})

    def to_json(self):
        out = []
        for sid in self.order:
            s = self.symbols[sid]
            out.append(s.to_json() if isinstance(s, Clip) else s)
        return {"header": {"width": 1600, "height": 900, "frameRate": 30, "background": self.background},
                "document": self.document, "symbols": out, "sounds": self.sounds}

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.to_json(), f, ensure_ascii=False, separators=(",", ":"))


# ---- localised clips ------------------------------------------------------

def localised_clip(movie, sid, texts, w, h, size=34, color="#ffffff", bold=True, shapes=None, box=None,
                   align="center", linkage=None):
    """A resting clip with one frame per language, each labelled with the language's name and showing
    texts[language] (the english text where a language has none) as one line in `box` (x, y, w, h;
    default the clip's w by h less a small margin), in a font that carries the language's script and
    at a size that fits. `shapes` are the clip's own canvas, drawn behind the text on every frame."""
    c = movie.clip(sid, frames=len(LANGUAGES), labels=[{"name": n, "frame": i + 1} for i, n in enumerate(LANGUAGES)],
                   resting=True, localised=True, shapes=shapes, linkage=linkage)
    bx, by, bw, bh = box or (12, 0, w - 24, h)
    for i, language in enumerate(LANGUAGES):
        text = texts.get(language, texts["english"])
        s = min(fit_size(text, bw, size, bold), int(bh / 1.25))
        lh = s * (1.9 if language == "arabic" else 1.5)  # room for ascenders and descenders
        tid = movie.text(f"{sid}.{language}", text, bw, lh, size=s, color=color, align=align, bold=bold,
                         font=font_for(language))
        c.place(tid, x=bx, y=by + (bh - lh) / 2, first=i + 1)
    return c
