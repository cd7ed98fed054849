"""Building blocks for writing movie art sources from Python.

A Movie collects symbols (clips, shapes, text boxes) and sounds and writes
them as the packer's source JSON. Every placement gets a depth of its own in
the order it is added, so later placements paint on top and no two ever
share a depth.
"""

import json
import math
import os
import subprocess

# The display languages, in the order of the game's language table: the one
# list the C++ code is built from too.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "languages.json"), encoding="utf-8") as _f:
    LANGUAGES = json.load(_f)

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


# ---- fitting captions to their boxes ----------------------------------------
#
# Captions are fitted with the renderer's own text layout: the text-measure
# tool (built with the game) lays a line out as the renderer will and says
# where its inked pixels fall in its text box. A fitted caption keeps every
# inked pixel inside its text box (which the renderer clips to) and inside
# the caption's box, in every language. Art scripts call use_text_measure()
# with the tool's path first; the build passes it as --measure TOOL.

_measure = None


class TextMeasure:
    """The text-measure tool, kept running; answers are cached."""

    def __init__(self, tool):
        self._proc = subprocess.Popen([tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                      encoding="utf-8")
        self._cache = {}

    def measure(self, text, font, size, bold, width, align):
        key = (text, font, size, bold, width, align)
        if key not in self._cache:
            request = {"font": font, "size": size, "bold": bold, "text": text, "width": width, "align": align}
            self._proc.stdin.write(json.dumps(request, ensure_ascii=False) + "\n")
            self._proc.stdin.flush()
            answer = json.loads(self._proc.stdout.readline() or '{"error": "text-measure ended"}')
            if "error" in answer:
                raise RuntimeError("text-measure: " + answer["error"])
            self._cache[key] = answer
        return self._cache[key]


def use_text_measure(tool):
    """Fits captions with the text-measure tool at `tool` from now on."""
    global _measure
    _measure = TextMeasure(tool)


def measure_option(argv):
    """Takes "--measure TOOL" out of argv (a list), starts the tool and returns the rest."""
    rest = list(argv)
    if "--measure" in rest:
        i = rest.index("--measure")
        if i + 1 < len(rest):
            use_text_measure(rest[i + 1])
            del rest[i:i + 2]
    return rest


class FittedLines:
    """Where fit_lines puts each line: text boxes `width` by `box_height` at `tops` (from the caption
    box's top), at font size `size`."""

    def __init__(self, size, box_height, tops):
        self.size, self.box_height, self.tops = size, box_height, tops


def _lines_at(lines, font, size, bold, width, height, align, line_gap):
    """The lines' placement at one size, or None when an inked pixel would fall outside its box."""
    inks = [_measure.measure(line, font, size, bold, width, align) for line in lines]
    if any(r["unknown"] for r in inks):
        raise ValueError(f"no installed font has every character of {lines!r} ({font})")
    if any(r["left"] < 0 or r["right"] > width or r["top"] < 0 for r in inks):
        return None
    # Lines keep their spacing, and more when one's ink would reach the next.
    step = size * line_gap
    for a, b in zip(inks, inks[1:]):
        step = max(step, a["bottom"] - b["top"] + 2)
    ink_top = inks[0]["top"]
    ink_bottom = step * (len(lines) - 1) + inks[-1]["bottom"]
    if ink_bottom - ink_top > height:
        return None
    # The inked block is centred in the caption box.
    first = (height - (ink_bottom - ink_top)) / 2 - ink_top
    box_height = math.ceil(max(r["bottom"] for r in inks)) + 1
    return FittedLines(size, box_height, [first + k * step for k in range(len(lines))])


def fit_lines(lines, font, bold, width, height, size, align="center", line_gap=1.25, minimum=12):
    """The largest whole font size up to `size` at which `lines`, one text box `width` wide per line,
    one below the other, fit a caption box `width` by `height` with every inked pixel inside its text
    box. Raises ValueError when even `minimum` does not fit."""
    if _measure is None:
        raise RuntimeError("captions are fitted with the text-measure tool: call use_text_measure() first")
    lo, hi, best = minimum, int(size), None
    while lo <= hi:
        mid = (lo + hi) // 2
        fitted = _lines_at(lines, font, mid, bold, width, height, align, line_gap)
        if fitted:
            best, lo = fitted, mid + 1
        else:
            hi = mid - 1
    if best is None:
        raise ValueError(f"{lines!r} does not fit {width}x{height} even at size {minimum} ({font})")
    return best


def _broken(text, parts):
    """`text` broken into `parts` lines, as even in length as can be, at spaces (or, in text without
    spaces such as Chinese or Japanese, between characters, never before punctuation)."""
    words = text.split(" ")
    joiner = " "
    if len(words) == 1:
        words, joiner = [], ""
        for ch in text:
            if words and ch in "、。，．！？：；）」』】.,!?:;)":
                words[-1] += ch
            else:
                words.append(ch)
    if len(words) < parts:
        return None

    def best(start, k, punctuated):  # (longest line, lines) for words[start:] in k lines, or None
        if k == 1:
            line = joiner.join(words[start:])
            return len(line), [line]
        choice = None
        for end in range(start + 1, len(words) - k + 2):
            if punctuated and words[end - 1][-1] not in ".,;:!?、。，！？：；":
                continue
            line = joiner.join(words[start:end])
            rest = best(end, k - 1, punctuated)
            if rest is None:
                continue
            candidate = (max(len(line), rest[0]), [line] + rest[1])
            if choice is None or candidate[0] < choice[0]:
                choice = candidate
        return choice

    even = best(0, parts, False)
    # A break after a sentence or clause reads better, when it is not much less even.
    at_punctuation = best(0, parts, True)
    if at_punctuation and at_punctuation[0] <= 1.35 * even[0]:
        return at_punctuation[1]
    return even[1]


def place_lines(movie, clip, sid, text, language, box, size, color="#ffffff", bold=True, align="center",
                first=1, last=None, line_gap=1.25, max_lines=1):
    """Places `text` (lines split at "\\n") in `box` (x, y, w, h) of `clip` on frames first..last, fitted
    in the font of `language`, one text box per line; Arabic left-aligned text is right-aligned. A
    one-line text may be broken into up to `max_lines` lines, when that lets it be larger."""
    x, y, w, h = box
    lines = text.split("\n")
    if language == "arabic" and align == "left":
        align = "right"
    font = font_for(language)
    options = [lines]
    if len(lines) == 1:
        options += [b for b in (_broken(text, k) for k in range(2, max_lines + 1)) if b]
    best = None
    for candidate in options:
        try:
            fitted = fit_lines(candidate, font, bold, w, h, size, align, line_gap)
        except ValueError:
            if candidate is options[-1] and best is None:
                raise
            continue
        if best is None or fitted.size > best[1].size:
            best = (candidate, fitted)
    lines, fitted = best
    for j, line in enumerate(lines):
        tid = movie.text(f"{sid}.{j}", line, w, fitted.box_height, size=fitted.size,
                         color=color, align=align, bold=bold, font=font)
        clip.place(tid, x=x, y=y + fitted.tops[j], first=first, last=last)
    return fitted


# The estimate the level art still fits with until it passes the tool too.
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
    """The largest font size up to `size` at which `text` fits `width`, by the estimate above."""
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
    at a size that fits: fitted with the renderer's layout once use_text_measure() has been called,
    else by the estimate. `shapes` are the clip's own canvas, drawn behind the text on every frame."""
    c = movie.clip(sid, frames=len(LANGUAGES), labels=[{"name": n, "frame": i + 1} for i, n in enumerate(LANGUAGES)],
                   resting=True, localised=True, shapes=shapes, linkage=linkage)
    bx, by, bw, bh = box or (12, 0, w - 24, h)
    for i, language in enumerate(LANGUAGES):
        text = texts.get(language, texts["english"])
        if _measure is not None:
            place_lines(movie, c, f"{sid}.{language}", text, language, (bx, by, bw, bh), size, color, bold, align,
                        first=i + 1)
            continue
        s = min(fit_size(text, bw, size, bold), int(bh / 1.25))
        lh = s * (1.9 if language == "arabic" else 1.5)  # room for ascenders and descenders
        tid = movie.text(f"{sid}.{language}", text, bw, lh, size=s, color=color, align=align, bold=bold,
                         font=font_for(language))
        c.place(tid, x=bx, y=by + (bh - lh) / 2, first=i + 1)
    return c
