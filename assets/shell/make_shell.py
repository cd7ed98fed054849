#!/usr/bin/env python3
"""Writes the art source of the shell's movie (screens, dialogs, the library
symbols that levels create by name, and the sounds).

    make_shell.py OUT_DIR --measure TEXT_MEASURE

OUT_DIR receives shell.json and the sound files it names; the movie packer
turns shell.json into the shell's movie. Wording comes from captions.json
next to this script: every caption is a localised clip with one frame per
language, labelled with the language's name, fitted to its box with the
renderer's own text layout (the text-measure tool the build makes).
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, HERE)

import icons as ic  # noqa: E402
import sounds  # noqa: E402
from art import (LANGUAGES, Movie, circle, ellipse, measure_option, place_lines, polygon, rect,  # noqa: E402
                 rrect)

W, H = 1600, 900
CAPTIONS = json.load(open(os.path.join(HERE, "captions.json"), encoding="utf-8"))["captions"]

# Palette.
NAVY = "#1d2b44"
NAVY_DEEP = "#141f33"
PANEL = "#2b3d5c"
PANEL_EDGE = "#f2b632"
DIM = "#0a0f1acc"
TEXT = "#ffffff"
TEXT_DARK = "#3b2a08"

STYLES = {  # fill, shadow/edge, highlight
    "gold": ("#f2b632", "#9a6a12", "#fff3c440"),
    "green": ("#3fbf5f", "#1f7a3a", "#ffffff40"),
    "red": ("#e0524a", "#8e2a25", "#ffffff40"),
    "blue": ("#3a8fd9", "#1d5a93", "#ffffff40"),
    "purple": ("#8f5bd6", "#563092", "#ffffff40"),
    "teal": ("#2bb3a3", "#17695f", "#ffffff40"),
    "slate": ("#44597d", "#24324c", "#ffffff30"),
    "orange": ("#f28c28", "#a3540c", "#ffffff40"),
}

m = Movie(background=NAVY)


def caption(key, language):
    return CAPTIONS[key][language]


# ---- helpers --------------------------------------------------------------

def button_shapes(w, h, style, radius=None):
    fill, edge, light = STYLES[style]
    r = h * 0.28 if radius is None else radius
    return [rrect(0, 6, w, h, r, edge),
            rrect(0, 0, w, h, r, fill, edge, 3),
            rrect(8, 5, w - 16, h * 0.42, r * 0.7, light)]


def round_button_shapes(d, style):
    fill, edge, light = STYLES[style]
    r = d / 2
    return [circle(r, r + 5, r, edge), circle(r, r, r, fill, edge, 3),
            ellipse(r * 0.45, r * 0.15, r * 1.1, r * 0.7, light)]


def panel_shapes(x, y, w, h, fill=PANEL, edge=PANEL_EDGE):
    return [rrect(x, y + 10, w, h, 34, "#00000060"),
            rrect(x, y, w, h, 34, fill, edge, 6),
            rrect(x + 14, y + 14, w - 28, h - 28, 24, None, "#ffffff22", 2)]


def dim_shapes():
    return [rect(0, 0, W, H, DIM)]


def add_texts(clip, sid_stem, lines_by_frame, x, y, w, h, size, color=TEXT, bold=True, align="center",
              first_frame=1, line_gap=1.25, max_lines=1):
    """Places lines_by_frame[i] (lines split at "\\n") on frame first_frame+i, fitted to the box (x, y, w, h)
    in the language of that frame: one text box per line, centred vertically, at the largest size up to
    `size` at which no inked pixel leaves its box (a one-line text broken into up to `max_lines` lines
    where that makes it larger)."""
    for i, text in enumerate(lines_by_frame):
        frame = first_frame + i
        language = LANGUAGES[i] if len(lines_by_frame) == len(LANGUAGES) else "english"
        place_lines(m, clip, f"{sid_stem}.{frame}", text, language, (x, y, w, h), size, color, bold, align,
                    first=frame, line_gap=line_gap, max_lines=max_lines)


def localised(sid, key, w, h, size=34, color=TEXT, bold=True, shapes=None, box=None, linkage=None,
              align="center"):
    """A localised clip: frame k labelled with language k shows that language's caption."""
    c = m.clip(sid, frames=20, labels=[{"name": n, "frame": i + 1} for i, n in enumerate(LANGUAGES)],
               resting=True, localised=True, shapes=shapes, linkage=linkage)
    bx, by, bw, bh = box or (12, 0, w - 24, h)
    add_texts(c, sid, [caption(key, lang) for lang in LANGUAGES], bx, by, bw, bh, size, color, bold, align)
    return c


def loc_button(sid, key, w, h, style="gold", size=34, icon=None, color=None):
    """A localised button: the button art on its canvas, the caption per language. `icon` (shape items
    in the button's coordinates) narrows the caption to the space right of it."""
    shapes = button_shapes(w, h, style) + (icon or [])
    box = (h * 0.95, 0, w - h * 1.05, h - 4) if icon else (16, 0, w - 32, h - 4)
    return localised(sid, key, w, h, size=size, color=color or (TEXT_DARK if style == "gold" else TEXT),
                     shapes=shapes, box=box)


def icon_button(sid, d, style, icon_items, linkage=None, frames=1):
    return m.clip(sid, frames=frames, resting=frames > 1, linkage=linkage,
                  shapes=round_button_shapes(d, style) + icon_items)


def close_button(sid):
    return icon_button(sid, 76, "red", ic.cross(38, 38, 34))


def plain_text(sid, text, w, h, size, color=TEXT, bold=True, align="center", takes_pointer=False):
    h = max(h, size * 1.5)
    return m.text(sid, text, w, h, size=size, color=color, align=align, bold=bold, takes_pointer=takes_pointer)


def centred_panel(w, h, cy=None):
    x = (W - w) / 2
    y = (H - h) / 2 if cy is None else cy - h / 2
    return x, y


# ---- shared pieces --------------------------------------------------------

# The coin counter: a pill with a coin and the balance. The pill is drawn so
# that a tap on the number reaches the counter itself.
COUNTER_W, COUNTER_H = 250, 76
counter_text = plain_text("coin_counter.txt", "0", 150, 50, 38, color="#fff6d8")
counter = m.clip("CoinCounter", linkage="CoinCounterClip",
                 shapes=[rrect(0, 4, COUNTER_W, COUNTER_H, 38, "#00000055"),
                         rrect(0, 0, COUNTER_W, COUNTER_H, 38, "#233453", "#f2b632", 4),
                         rrect(200, 18, 40, 40, 20, "#3fbf5f"),
                         rect(210, 35, 20, 6, TEXT), rect(217, 28, 6, 20, TEXT)]
                 + ic.coin(40, 38, 30))
counter.place(counter_text, name="txt", x=70, y=12)

close_std = close_button("CloseButton")


def yes_no(prefix):
    yes = loc_button(prefix + ".yes", "yes", 250, 96, "green", 40)
    no = loc_button(prefix + ".no", "no", 250, 96, "red", 40)
    return yes, no


# ---- start screen ---------------------------------------------------------

def build_start():
    bg = m.shape("start.bg", [rect(0, 0, W, H, NAVY_DEEP),
                              rect(0, 560, W, 340, "#1a2740"),
                              circle(800, 300, 330, "#22355a"),
                              circle(800, 300, 250, "#2a4170")]
                 + ic.door(690, 120, 220, 330)
                 + ic.key(800, 520, 90))
    title = plain_text("start.title", "Quillhaven", 1000, 130, 104, color="#f7d26a")
    bar_frames = 60
    bar = m.clip("LoaderBarArt", frames=bar_frames, resting=True)
    track = m.shape("loaderbar.track", [rrect(0, 0, 820, 44, 22, "#0d1524", "#f2b632", 4)])
    fill = m.shape("loaderbar.fill", [rrect(0, 0, 800, 28, 14, "#f2b632"),
                                      rrect(6, 3, 788, 10, 5, "#fff3c480")])
    bar.place(track, x=390, y=30, first=1, last=bar_frames - 1)
    keys = [{"frame": f, "x": 400, "y": 38, "scaleX": round(f / (bar_frames - 1), 4)}
            for f in range(2, bar_frames)]
    bar.place(fill, x=400, y=38, first=1, last=bar_frames - 1, sx=round(1 / (bar_frames - 1), 4), keys=keys)
    loading = plain_text("loaderbar.dots", "…", 200, 40, 32, color="#f7d26a")
    bar.place(loading, x=700, y=84, first=1, last=bar_frames - 1)
    play = loc_button("loaderbar.play", "play", 420, 120, "green", 54, icon=ic.play(66, 60, 56))
    bar.place(play, name="_playbtn", x=590, y=0, first=bar_frames)

    version = m.clip("VersionText")
    version.place(plain_text("version.numtxt", "", 220, 36, 24, color="#9fb3d6", bold=False, align="right"),
                  name="numtxt")
    return bg, title, bar, version


# ---- home screen ----------------------------------------------------------

def promo_art(i, w, h):
    """The picture of promoted game i (1 to 3): a little scene of its own."""
    if i == 1:
        return [rrect(0, 0, w, h, 22, "#3b2f6b")] + ic.mountain(10, h * 0.45, w - 20, h * 0.4, "#5a4aa0") + \
               [circle(w * 0.75, h * 0.25, h * 0.1, "#ffe28a")] + ic.key(w * 0.45, h * 0.3, h * 0.28)
    if i == 2:
        return [rrect(0, 0, w, h, 22, "#1f5d4f")] + ic.door(w * 0.3, h * 0.12, w * 0.4, h * 0.72, "#8a5a2b") + \
               ic.star(w * 0.85, h * 0.18, h * 0.1)
    return [rrect(0, 0, w, h, 22, "#6b2f3b")] + ic.hourglass(w * 0.5, h * 0.45, h * 0.55) + \
        ic.star(w * 0.15, h * 0.18, h * 0.08) + ic.star(w * 0.85, h * 0.75, h * 0.08)


def build_banner():
    """The promotion banner, three promoted games, one per frame, with a localised caption."""
    bw, bh = 340, 440
    banner = m.clip("AppAdsmc", frames=3, resting=True, linkage="AppAdsmc",
                    shapes=[rrect(0, 8, bw, bh, 30, "#00000060"),
                            rrect(0, 0, bw, bh, 30, "#2b3d5c", "#f2b632", 5)])
    for i in range(1, 4):
        pic = m.shape(f"banner.pic{i}", promo_art(i, bw - 40, 280))
        banner.place(pic, x=20, y=20, first=i)
        banner.place(m.shape(f"banner.stars{i}", sum((ic.star(110 + k * 30, 0, 12) for k in range(5)), [])),
                     x=0, y=412, first=i)
    mc = localised("banner.mc", "new_game", bw - 40, 80, 40, color="#fff3c4",
                   shapes=[rrect(0, 0, bw - 40, 80, 20, "#e0524a", "#8e2a25", 3)])
    banner.place(mc, name="mc", x=20, y=310, first=1, last=3)
    return banner


def build_home_promo_button():
    w, h = 260, 330
    admc = m.clip("HomePromoArt", frames=3, resting=True)
    for i in range(1, 4):
        admc.place(m.shape(f"homepromo.pic{i}", promo_art(i, 220, 220)), first=i)
    btn = m.clip("HomePromoButton", linkage="HomePromoButton",
                 shapes=[rrect(0, 8, w, h, 30, "#00000060"), rrect(0, 0, w, h, 30, "#2b3d5c", "#2bb3a3", 5),
                         rrect(60, 258, 140, 52, 26, "#2bb3a3", "#17695f", 3)]
                 + ic.play(130, 284, 34) + ic.star(30, 30, 16) + ic.star(230, 30, 16))
    btn.place(admc, name="android_admc", x=20, y=22)
    return btn


def build_how_to_play():
    w, h = 640, 130
    c = m.clip("HowToPlayCaption", frames=20, labels=[{"name": n, "frame": i + 1} for i, n in enumerate(LANGUAGES)],
               resting=True, localised=True,
               shapes=[rrect(0, 0, w, h, 24, "#00000040", "#ffffff30", 2)] + ic.key(60, 65, 60))
    add_texts(c, "howtoplay.title", [caption("how_to_play", lang) for lang in LANGUAGES], 120, 8, w - 140, 44,
              32, color="#f7d26a")
    add_texts(c, "howtoplay.text", [caption("how_to_play_text", lang) for lang in LANGUAGES], 120, 52, w - 140, 70,
              24, color=TEXT, bold=False, line_gap=1.15, max_lines=2)
    return c


def build_more_games_panel():
    c = m.clip("MoreGamesPanel", linkage="MoreGamesPanel", shapes=dim_shapes() + panel_shapes(300, 170, 1000, 560))
    c.place(localised("moregames.title", "more_games", 600, 80, 48, color="#f7d26a"), name="txt", x=500, y=200)
    for i in range(1, 4):
        c.place(m.shape(f"moregames.pic{i}", promo_art(i, 260, 300)), x=360 + (i - 1) * 300, y=320)
    c.place(close_std, name="close_btn", x=1240, y=150)
    return c


# ---- level map ------------------------------------------------------------

LEVELS = 30
TILE = 180


def build_level_button():
    num = m.clip("LevelNumber", frames=LEVELS, resting=True)
    for n in range(1, LEVELS + 1):
        num.place(plain_text(f"levelnum.{n}", str(n), TILE, 100, 72, color="#3b2a08"), first=n)
    lock = m.clip("LevelLock", frames=2, resting=True)
    lock.place(m.shape("levellock.closed", [rrect(0, 0, TILE, TILE, 30, "#0a0f1a99")]
                       + [circle(TILE - 34, TILE - 34, 30, "#1d2b44", "#f2b632", 3)]
                       + ic.padlock(TILE - 34, TILE - 44, 34)), first=1)
    lock.place(m.shape("levellock.open", [circle(TILE - 36, TILE - 36, 22, "#3fbf5f", "#1f7a3a", 3)]
                       + ic.play(TILE - 34, TILE - 36, 22)), first=2)
    soon = m.clip("LevelComingSoon",
                  shapes=[rrect(0, 0, TILE, TILE, 30, "#0a0f1acc"), circle(TILE / 2, TILE / 2 - 10, 48, "#2b3d5c", "#f2b632", 4)]
                  + ic.hourglass(TILE / 2, TILE / 2 - 10, 60))
    b = m.clip("LevelButton", shapes=[rrect(0, 8, TILE, TILE, 30, "#9a6a12"),
                                     rrect(0, 0, TILE, TILE, 30, "#f2b632", "#9a6a12", 4),
                                     rrect(10, 8, TILE - 20, 70, 22, "#fff3c450")])
    b.place(num, name="numtxt", x=0, y=22)
    b.place(lock, name="lock_mc")
    b.place(soon, name="comingsoonmc", visible=False)
    return b


def build_level_pages():
    pages = m.clip("LevelSelectPages", frames=3, resting=True, linkage="LevelSelectPages")
    level_button = build_level_button()
    title = localised("levelmap.title", "select_level", 640, 90, 50, color="#f7d26a",
                      shapes=[rrect(0, 0, 640, 90, 45, "#00000050")])
    pages.place(title, name="levelseltxt", x=690, y=30, first=1, last=3)
    gap = 44
    x0 = (W - (5 * TILE + 4 * gap)) / 2
    for page in range(1, 4):
        dots = [circle(970 + k * 40, 160, 12 if k + 1 == page else 8, "#f7d26a" if k + 1 == page else "#ffffff60")
                for k in range(3)]
        pages.place(m.shape(f"levelmap.dots{page}", dots), first=page)
        for k in range(10):
            n = (page - 1) * 10 + k + 1
            row, col = divmod(k, 5)
            pages.place(level_button, name=f"l{n}", x=x0 + col * (TILE + gap), y=200 + row * (TILE + 40),
                        first=page)
    promo_mc = localised("levelmap.promo.mc", "download", 150, 40, 24, color=TEXT,
                         shapes=[rrect(0, 0, 150, 40, 20, "#3fbf5f", "#1f7a3a", 2)])
    for i in range(1, 6):
        p = m.clip(f"LevelMapPromo{i}", shapes=[rrect(0, 6, 170, 120, 20, "#00000060"),
                                                rrect(0, 0, 170, 120, 20, "#2b3d5c", "#2bb3a3", 3)])
        p.place(m.shape(f"levelmap.promo.pic{i}", promo_art((i - 1) % 3 + 1, 150, 64)), x=10, y=8)
        p.place(promo_mc, name="mc", x=10, y=76)
        pages.place(p, name=f"promo{i}", x=x0 + (i - 1) * (TILE + gap) + 5, y=630, first=3)
    return pages


def build_download_panel():
    px, py = centred_panel(900, 520)
    c = m.clip("LevelDownloadPanel", linkage="LevelDownloadPanel", shapes=dim_shapes() + panel_shapes(px, py, 900, 520)
               + ic.wifi(800, py + 100, 70))
    c.place(localised("download.check", "download_needs_net", 800, 80, 32), name="Check_internetmc",
            x=400, y=py + 160)
    bar = m.clip("DownloadProgressBar", frames=100, resting=True,
                 shapes=[rrect(0, 0, 700, 44, 22, "#0d1524", "#f2b632", 4)])
    fill = m.shape("download.fill", [rrect(0, 0, 680, 28, 14, "#3fbf5f"), rrect(6, 3, 668, 10, 5, "#ffffff50")])
    for k in range(1, 101):
        bar.place(fill, x=10, y=8, first=k, sx=round(max(k, 1) / 100, 3))
    c.place(bar, name="Progess_bar", x=450, y=py + 260)
    c.place(plain_text("download.percent", "0%", 200, 50, 40, color="#f7d26a"), name="Progess_txt",
            x=700, y=py + 312)
    c.place(loc_button("download.retry", "try_again", 340, 100, "gold", 40, icon=ic.refresh(52, 48, 56, "#3b2a08")),
            name="Refresh_btn", x=450, y=py + 390, visible=False)
    c.place(icon_button("DownloadHome", 100, "blue", ic.home(50, 52, 56)), name="Homebtn", x=1010, y=py + 390)
    return c


# ---- dialogs --------------------------------------------------------------

def lang_names():
    return [caption("language_name", lang) for lang in LANGUAGES]


def build_language_dialog():
    pw, ph = 1120, 760
    px, py = centred_panel(pw, ph)
    c = m.clip("LanguageDialog", linkage="LanguageDialog", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + ic.globe(px + 90, py + 80, 44))
    chosen = m.clip("LanguageChosen", frames=20, labels=[{"name": n, "frame": i + 1} for i, n in enumerate(LANGUAGES)],
                    resting=True, localised=True, shapes=[rrect(0, 0, 600, 80, 40, "#00000050")])
    for i, name in enumerate(lang_names()):
        place_lines(m, chosen, f"langchosen.{i + 1}", name, LANGUAGES[i], (20, 0, 560, 80), 46, "#f7d26a",
                    first=i + 1)
    c.place(chosen, name="select_lang_txt", x=500, y=py + 40)
    bw, bh = 240, 92
    gx, gy = px + 50, py + 160
    for i, name in enumerate(lang_names()):
        col, row = i % 4, i // 4
        b = m.clip(f"LanguageButton{i + 1}", frames=2, resting=True)
        b.place(m.shape(f"langbtn.{i + 1}.normal", button_shapes(bw, bh, "slate")), first=1)
        b.place(m.shape(f"langbtn.{i + 1}.chosen", button_shapes(bw, bh, "gold") + [circle(bw - 26, 26, 18, "#3fbf5f")]
                        + ic.check(bw - 26, 26, 22)), first=2)
        place_lines(m, b, f"langbtn.{i + 1}.name", name, LANGUAGES[i], (20, 0, bw - 40, bh - 4), 32, TEXT,
                    first=1, last=2)
        c.place(b, name=f"l{i + 1}", x=gx + col * (bw + 20), y=gy + row * (bh + 24))
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def toggle_button(sid, key, style, icon_fn):
    """A localised settings toggle with its on/off icon `symbol_mc` kept across language frames."""
    w, h = 420, 110
    b = localised(sid, key, w, h, 40, color=TEXT, shapes=button_shapes(w, h, style), box=(130, 0, w - 150, h - 4))
    sym = m.clip(sid + ".icon", frames=2, resting=True)
    sym.place(m.shape(sid + ".on", [circle(50, 50, 46, "#00000040")] + icon_fn(50, 50, 60)), first=1)
    sym.place(m.shape(sid + ".off", [circle(50, 50, 46, "#00000040")] + icon_fn(50, 50, 60)
                      + [polygon([(14, 20), (22, 12), (86, 80), (78, 88)], "#e0524a")]), first=2)
    b.place(sym, name="symbol_mc", x=16, y=5, first=1, last=20)
    return b


def build_settings_dialog():
    pw, ph = 980, 700
    px, py = centred_panel(pw, ph)
    c = m.clip("SettingsDialog", linkage="SettingsDialog", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + ic.gear(px + 90, py + 80, 44, hole=PANEL))
    c.place(localised("settings.title", "settings", 600, 100, 60, color="#f7d26a"), name="setting_txt",
            x=500, y=py + 30)
    c.place(toggle_button("settings.music", "music", "purple", ic.note), name="set_music_btn", x=px + 50, y=py + 170)
    c.place(toggle_button("settings.sfx", "sound", "blue", ic.speaker), name="set_sfx_btn", x=px + 510, y=py + 170)
    c.place(loc_button("settings.lang", "language", 420, 110, "teal", 40, icon=ic.globe(55, 52, 34)),
            name="set_lang_btn", x=px + 50, y=py + 330)
    c.place(loc_button("settings.contact", "contact_us", 420, 110, "orange", 40, icon=ic.envelope(55, 52, 56)),
            name="contacustbtn", x=px + 510, y=py + 330)
    c.place(loc_button("settings.rate", "rate_us", 420, 110, "gold", 40, icon=ic.star(55, 52, 34)),
            name="rateusbtn", x=px + 280, y=py + 490)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def build_store_dialog():
    pw, ph = 980, 640
    px, py = centred_panel(pw, ph)
    c = m.clip("CoinStoreDialog", linkage="CoinStoreDialog", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + ic.bag(px + 90, py + 80, 50, fill="#f7d26a"))
    c.place(localised("store.title", "store", 600, 100, 60, color="#f7d26a"), name="storetxt", x=500, y=py + 30)
    c.place(counter, name="coin_mc", x=px + pw - 300, y=py + 40)
    sw, sh = 560, 250
    slot = localised("store.free", "free_coins", sw, sh, 48, color=TEXT,
                     shapes=button_shapes(sw, sh, "green", radius=34) + ic.coin(90, 110, 44) + ic.coin(130, 150, 40)
                     + ic.coin(70, 160, 36) + ic.video(sw - 90, 70, 70)
                     + [rrect(sw - 190, sh - 80, 160, 60, 30, "#00000040")],
                     box=(170, 30, sw - 300, 130))
    slot.place(plain_text("store.free.amount", "+25", 160, 56, 42, color="#fff3c4"), x=sw - 190, y=sh - 78,
               first=1, last=20)
    c.place(slot, name="s1", x=px + 60, y=py + 170)
    timer = localised("store.gifttimer", "next_gift", 280, 150, 28, color=TEXT,
                      shapes=[rrect(0, 0, 280, 150, 24, "#00000040")], box=(10, 6, 260, 60))
    timer.place(plain_text("store.gifttimer.txt", "24:00:00", 260, 60, 44, color="#f7d26a"), name="txt",
                x=10, y=70, first=1, last=20)
    c.place(timer, name="gifttimer", x=px + 650, y=py + 170)
    c.place(icon_button("StoreGiftButton", 110, "red", ic.gift(55, 60, 40)), name="gifttimerbtn",
            x=px + 735, y=py + 340)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def build_gift_reward(amount):
    """A reward animation: a burst of coins grows (frames 2 to 12), then the amount shows until the end."""
    frames = 24
    c = m.clip(f"GiftReward{amount}", frames=frames, resting=True, linkage=f"GiftRewardClip{amount}",
               params={"amount": amount})
    burst = m.shape(f"giftreward.{amount}.burst",
                    [circle(0, 0, 150, "#f7c94830")] + sum((ic.coin(110 * math.cos(math.radians(a)),
                                                                     110 * math.sin(math.radians(a)), 26)
                                                            for a in range(0, 360, 45)), []))
    keys = [{"frame": f, "x": 0, "y": 0, "scaleX": round(0.2 + 0.08 * (f - 2), 3),
             "scaleY": round(0.2 + 0.08 * (f - 2), 3), "rotation": (f - 2) * 12} for f in range(3, 13)]
    c.place(burst, x=0, y=0, first=2, last=12, scale=0.2, keys=keys)
    c.place(m.shape(f"giftreward.{amount}.glow", [circle(0, 0, 170, "#f7c94840")] + ic.coin(-110, 0, 50)),
            first=13, last=frames)
    c.place(plain_text(f"giftreward.{amount}.text", f"+{amount}", 260, 110, 92, color="#fff3c4"),
            x=-70, y=-55, first=13, last=frames)
    return c


def build_gift_dialog():
    pw, ph = 860, 680
    px, py = centred_panel(pw, ph)
    c = m.clip("DailyGiftDialog", linkage="DailyGiftDialog", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + ic.star(px + 80, py + 80, 34) + ic.star(px + pw - 80, py + ph - 80, 34))
    c.place(counter, name="coin_mc", x=px + pw - 330, y=py + 40)
    # Frame 1 is the closed gift; frames 2 to 13 each hold one reward, which
    # covers every frame the collect button can pick with 15 frames; the last
    # two frames are never picked and show the opened box only.
    frames = 15
    anim = m.clip("GiftBoxAnim", frames=frames, resting=True)
    closed = m.shape("giftbox.closed", ic.gift(0, 30, 120))
    opened = m.shape("giftbox.open", [ellipse(-200, 90, 400, 60, "#00000040")] + [
        rect(-95, 10, 190, 120, "#d64545"), rect(-20, 10, 40, 120, "#f7c948"),
        polygon([(-110, -10), (110, -10), (95, 10), (-95, 10)], "#ef5b5b")])
    anim.place(closed, first=1)
    anim.place(opened, y=100, first=2, last=frames)
    amounts = list(range(40, 151, 10))
    for i, amount in enumerate(amounts):
        anim.place(build_gift_reward(amount), name="mc", y=-10, first=2 + i)
    c.place(anim, name="mc_giftbox_anim", x=800, y=py + 300)
    c.place(loc_button("gift.collect", "collect", 380, 110, "green", 46, icon=ic.coin(56, 52, 30)),
            name="gift_collectbtn", x=610, y=py + ph - 160)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20, alpha=0.6)
    return c


def build_wait_notice():
    pw, ph = 820, 440
    px, py = centred_panel(pw, ph)
    c = m.clip("GiftWaitNotice", linkage="GiftWaitNotice", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + ic.gift(px + 130, py + 200, 70) + ic.clock(px + 175, py + 270, 36))
    t = m.clip("wait.txt", frames=20, labels=[{"name": n, "frame": i + 1} for i, n in enumerate(LANGUAGES)],
               resting=True, localised=True)
    add_texts(t, "wait.title", [caption("daily_gift", lang) for lang in LANGUAGES], 0, 0, 540, 80, 48,
              color="#f7d26a")
    add_texts(t, "wait.text", [caption("come_back_later", lang) for lang in LANGUAGES], 0, 90, 540, 120, 32,
              bold=False)
    c.place(t, name="txt", x=px + 250, y=py + 90)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def build_contact_panel():
    pw, ph = 900, 460
    px, py = centred_panel(pw, ph)
    c = m.clip("ContactPanel", linkage="ContactPanel", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + ic.envelope(800, py + 90, 90) + ic.bubble(700, py + 80, 40))
    kinds = [("mail_btn", "orange", ic.envelope(70, 72, 80)), ("fb_btn", "blue", ic.bubble(70, 74, 80)),
             ("twitter_btn", "teal", ic.bird(72, 76, 80)), ("inst_btn", "purple", ic.camera(70, 72, 80))]
    for i, (name, style, items) in enumerate(kinds):
        c.place(icon_button("Contact." + name, 140, style, items), name=name, x=px + 80 + i * 200, y=py + 210)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def build_loading_overlay():
    w, h = 420, 240
    x, y = centred_panel(w, h)
    c = m.clip("LoadingAnimClip", linkage="LoadingAnimClip",
               shapes=[rrect(x, y + 8, w, h, 30, "#00000070"), rrect(x, y, w, h, 30, PANEL, PANEL_EDGE, 4)])
    spin = m.clip("LoadingSpinner", frames=13, resting=True)
    dots = [circle(48 * math.cos(math.radians(a)), 48 * math.sin(math.radians(a)), 11, "#ffffff50")
            for a in range(0, 360, 30)]
    spin.place(m.shape("spinner.ring", dots))
    lit = m.shape("spinner.lit", [circle(48, 0, 14, "#f7d26a")])
    spin.place(lit, first=2, last=13, rotation=0, keys=[{"frame": f, "x": 0, "y": 0, "rotation": (f - 2) * 30}
                                                         for f in range(3, 14)], visible=True)
    c.place(spin, name="mcanim", x=800, y=y + 90)
    c.place(localised("loading.txt", "loading", 380, 60, 36), name="txt", x=x + 20, y=y + 160)
    return c


def build_coin_dialog(sid, linkage, question_key, question_icon):
    pw, ph = 900, 560
    px, py = centred_panel(pw, ph)
    c = m.clip(sid, frames=2, resting=True, linkage=linkage, shapes=dim_shapes() + panel_shapes(px, py, pw, ph))
    c.place(counter, name="coin_mc1", x=px + pw - 300, y=py + 40, first=1, last=2)
    c.place(m.shape(sid + ".icon1", question_icon(px + 120, py + 80)), first=1)
    c.place(m.shape(sid + ".icon2", ic.coin(px + 110, py + 80, 40) + ic.coin(px + 150, py + 100, 34)), first=2)
    c.place(localised(sid + ".ask", question_key, 760, 150, 46), name="txt", x=px + 70, y=py + 150, first=1)
    c.place(localised(sid + ".short", "not_enough", 760, 150, 52, color="#ffb4ae"), name="txt", x=px + 70,
            y=py + 150, first=2)
    yes, no = yes_no(sid)
    c.place(yes, name="btn1", x=px + 150, y=py + 360, first=1)
    c.place(no, name="btn2", x=px + 500, y=py + 360, first=1)
    c.place(loc_button(sid + ".store", "store", 340, 110, "gold", 40, icon=ic.bag(58, 48, 34, fill="#3b2a08")),
            name="earncoin_btn", x=px + 90, y=py + 360, first=2)
    c.place(loc_button(sid + ".video", "watch_video", 340, 110, "red", 36, icon=ic.video(58, 54, 52)),
            name="watchad_btn", x=px + 470, y=py + 360, first=2)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20, first=1, last=2)
    return c


def build_notice(sid, linkage, key, icon_items):
    pw, ph = 820, 440
    px, py = centred_panel(pw, ph)
    c = m.clip(sid, linkage=linkage, shapes=dim_shapes() + panel_shapes(px, py, pw, ph) + icon_items(px, py))
    c.place(localised(sid + ".txt", key, 720, 140, 48), name="txt", x=px + 50, y=py + 200)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def build_internet_notice():
    pw, ph = 880, 520
    px, py = centred_panel(pw, ph)
    c = m.clip("NoInternetNotice", linkage="NoInternetNotice", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + [circle(800, py + 100, 70, "#e0524a")] + ic.wifi(800, py + 90, 70)
               + [polygon([(745, py + 45), (755, py + 35), (860, py + 155), (850, py + 165)], TEXT)])
    c.place(localised("internet.txt", "no_internet", 780, 80, 48), name="txt", x=px + 50, y=py + 190)
    c.place(localised("internet.txt1", "check_connection", 780, 70, 30, bold=False), name="txt1", x=px + 50,
            y=py + 275)
    c.place(loc_button("internet.ok", "ok", 280, 100, "green", 44), name="btn1", x=660, y=py + 380)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20)
    return c


def build_exit_dialog():
    pw, ph = 860, 480
    px, py = centred_panel(pw, ph)
    c = m.clip("ExitConfirmDialog", frames=2, resting=True, linkage="ExitConfirmDialog",
               shapes=dim_shapes() + panel_shapes(px, py, pw, ph))
    c.place(m.shape("exit.icon1", ic.door(px + 70, py + 50, 90, 130)), first=1)
    c.place(m.shape("exit.icon2", ic.home(px + 115, py + 110, 90)), first=2)
    c.place(localised("exit.quit", "exit_game", 600, 150, 52), name="txt", x=px + 200, y=py + 60, first=1)
    c.place(localised("exit.leave", "leave_level", 600, 150, 52), name="txt", x=px + 200, y=py + 60, first=2)
    yes, no = yes_no("exit")
    c.place(yes, name="btn1", x=px + 140, y=py + 290, first=1, last=2)
    c.place(no, name="btn2", x=px + 470, y=py + 290, first=1, last=2)
    c.place(close_std, name="close_btn", x=px + pw - 60, y=py - 20, first=1, last=2)
    return c


def build_pause_popup():
    pw, ph = 620, 520
    px, py = centred_panel(pw, ph)
    c = m.clip("PausePopup", linkage="PausePopup", shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
               + [circle(800, py + 150, 90, "#00000040")] + ic.pause(800, py + 150, 100))
    c.place(icon_button("PauseContinue", 180, "green", ic.play(94, 90, 100)), name="continu", x=710, y=py + 290)
    return c


# ---- screen buttons -------------------------------------------------------

def build_screen_buttons():
    b = {}
    b["playbtn"] = loc_button("home.play", "play", 440, 150, "green", 64, icon=ic.play(74, 74, 70))
    b["moregamebtn"] = loc_button("screen.moregames", "more_games", 330, 96, "purple", 34,
                                  icon=sum((ic.star(30 + k * 18, 48 + (k % 2) * 10, 12) for k in range(3)), []))
    b["rateusbtn"] = loc_button("screen.rate", "rate_us", 330, 96, "gold", 34, icon=ic.star(50, 46, 30))
    b["contacustbtn"] = loc_button("screen.contact", "contact_us", 330, 96, "orange", 34,
                                   icon=ic.envelope(50, 46, 50))
    b["storebtn"] = icon_button("StoreButton", 96, "teal", ic.bag(48, 46, 36))
    b["settingbtn"] = icon_button("SettingsButton", 96, "slate", ic.gear(48, 48, 36, hole=STYLES["slate"][0]))
    b["gifttimerbtn"] = icon_button("GiftButton", 96, "red", ic.gift(48, 52, 34))
    timer = m.clip("GiftTimer", shapes=[rrect(0, 0, 240, 76, 38, "#233453", "#ef5b5b", 4)] + ic.clock(38, 38, 24))
    timer.place(plain_text("gifttimer.txt", "24:00:00", 170, 50, 34, color="#fff6d8"), name="txt", x=64, y=12)
    b["gifttimer"] = timer
    return b


def screen_background(sid, top, bottom, extra):
    return m.shape(sid, [rect(0, 0, W, H, top), rect(0, 600, W, 300, bottom)] + extra)


def build_document():
    doc = m.clip("GameShell", frames=4, linkage="GameShell", resting=True,
                 labels=[{"name": "App_Start", "frame": 1}, {"name": "App_play", "frame": 2},
                         {"name": "App_Level_sel", "frame": 3}])
    m.document = doc.id
    start_bg, start_title, loader_bar, version = build_start()
    doc.place(start_bg, first=1)
    doc.place(start_title, x=300, y=560, first=1)
    doc.place(loader_bar, name="LoaderBar", x=0, y=710, first=1)
    doc.place(version, name="version_mc", x=1360, y=852, first=1)

    # Home screen: a room with a door, the title and the home buttons.
    home_bg = screen_background("home.bg", "#1d2b44", "#15203a",
                                [rect(0, 590, W, 14, "#0f1626")]
                                + [rect(80 + k * 290, 130, 200, 420, "#22335299") for k in range(5)]
                                + ic.door(650, 230, 300, 360, "#5a3720", "#2a180c"))
    doc.place(home_bg, first=2)
    doc.place(plain_text("home.title", "Quillhaven", 900, 130, 100, color="#f7d26a"), x=350, y=110, first=2)
    doc.place(build_banner(), name="Adsmc", x=1220, y=190, first=2)
    doc.place(build_home_promo_button(), name="android_btn", x=60, y=200, first=2)
    buttons = build_screen_buttons()
    doc.place(buttons["playbtn"], name="playbtn", x=580, y=420, first=2)
    doc.place(build_how_to_play(), name="howtoplaybtn", x=480, y=612, first=2)

    # Level map.
    map_bg = screen_background("map.bg", "#183a3a", "#122c2c",
                               [circle(200 + k * 300, 560, 34, "#1f4a4a") for k in range(5)]
                               + [rect(0, 540, W, 8, "#0f2424")])
    doc.place(map_bg, first=3)
    doc.place(build_level_pages(), name="stagelevels", first=3)
    doc.place(icon_button("PageBack", 130, "gold", ic.arrow(65, 65, 80, "left", "#3b2a08")), name="Lbtn",
              x=70, y=330, first=3)
    doc.place(icon_button("PageForward", 130, "gold", ic.arrow(65, 65, 80, "right", "#3b2a08")), name="Rbtn",
              x=1400, y=330, first=3)

    # Buttons of both screens: one placement each over frames 2 and 3.
    doc.place(counter, name="coin_mc1", x=40, y=30, first=2, last=3)
    doc.place(buttons["gifttimerbtn"], name="gifttimerbtn", x=310, y=20, first=2, last=3)
    doc.place(buttons["gifttimer"], name="gifttimer", x=420, y=30, first=2, last=3)
    doc.place(buttons["storebtn"], name="storebtn", x=1360, y=20, first=2, last=3)
    doc.place(buttons["settingbtn"], name="settingbtn", x=1480, y=20, first=2, last=3)
    doc.place(buttons["moregamebtn"], name="moregamebtn", x=230, y=780, first=2, last=3)
    doc.place(buttons["rateusbtn"], name="rateusbtn", x=635, y=780, first=2, last=3)
    doc.place(buttons["contacustbtn"], name="contacustbtn", x=1040, y=780, first=2, last=3)

    # The level container lies above the map, the dialogs above both.
    doc.place(m.clip("LevelContainer"), name="game", first=3)
    doc.place(build_download_panel(), name="server_load", first=3, visible=False)

    dialogs = [("moregamesMc", build_more_games_panel()),
               ("coin_level", build_coin_dialog("UnlockLevelCoinDialog", "UnlockLevelCoinDialog", "unlock_level",
                                                lambda x, y: ic.padlock(x, y - 20, 90))),
               ("coin_puzzle_skip", build_coin_dialog("SkipPuzzleCoinDialog", "SkipPuzzleCoinDialog", "skip_puzzle",
                                                      lambda x, y: ic.arrow(x, y, 90, "right", "#f7d26a"))),
               ("level_comingmc", build_notice("ComingSoonNotice", "ComingSoonNotice", "coming_soon",
                                               lambda px, py: ic.hourglass(800, py + 110, 110))),
               ("mcSetting", build_settings_dialog()),
               ("contactuspageMc", build_contact_panel()),
               ("mcLang", build_language_dialog()),
               ("buystoremc", build_store_dialog()),
               ("gift_boxmc", build_gift_dialog()),
               ("wait_gift", build_wait_notice()),
               ("internetmc", build_internet_notice()),
               ("LoaderAnim", build_loading_overlay())]
    for name, sym in dialogs:
        doc.place(sym, name=name, first=2, last=3, visible=False)
    # The pause popup and the exit question can come up on every screen.
    doc.place(build_pause_popup(), name="popupmc", first=1, last=3, visible=False)
    doc.place(build_exit_dialog(), name="Exit_mc", first=1, last=3, visible=False)
    return doc


# ---- symbols that levels create by name -----------------------------------

def build_level_ui():
    # The in-level bar: clock, settings, pause, walkthrough and rate, the
    # inventory scroll bar and the name of the pressed item.
    bar = m.clip("fGamePlayUI", linkage="fGamePlayUI")
    bar.place(m.shape("bar.back", [rrect(0, 0, 560, 84, 42, "#141f33cc", "#f2b632", 3)] + ic.clock(44, 42, 26)),
              x=20, y=10)
    # Empty until the level's clock writes it: a continued game shows no time before its first tick.
    bar.place(plain_text("bar.time", "", 150, 50, 36, color="#fff6d8", align="left"), name="timeText",
              x=100, y=27)
    kinds = [("settingbtn", "slate", ic.gear(36, 36, 26, hole=STYLES["slate"][0])),
             ("pausebut", "blue", ic.pause(36, 36, 34)),
             ("WalkThroughMc", "red", ic.video(36, 36, 40)),
             ("reateusbtnMc", "gold", ic.star(36, 36, 24))]
    for i, (name, style, items) in enumerate(kinds):
        bar.place(icon_button("Bar." + name, 72, style, items, frames=2), name=name, x=265 + i * 78, y=16)
    scroll = m.clip("BarScrollbar")
    scroll.place(m.shape("bar.scroll.track", [rrect(0, 0, 16, 800, 8, "#ffffff30")]), name="track")
    scroll.place(m.shape("bar.scroll.thumb", [rrect(-4, 0, 24, 160, 12, "#f2b632", "#9a6a12", 2)]), name="thumb")
    bar.place(scroll, name="_mcScrollbar", x=1572, y=100)  # beside the strip's window, below the top band
    bar.place(plain_text("bar.itemname", "", 700, 50, 34, color="#fff6d8"), name="txtObject", x=450, y=836)

    # The frame around a close view; only its edges are drawn (and hit).
    t = 14
    m.clip("fgameZoom", linkage="fgameZoom",
           shapes=[rect(0, 0, W, t, "#f2b632"), rect(0, H - t, W, t, "#f2b632"),
                   rect(0, 0, t, H, "#f2b632"), rect(W - t, 0, t, H, "#f2b632"),
                   rect(t, t, W - 2 * t, 4, "#9a6a12"), rect(t, H - t - 4, W - 2 * t, 4, "#9a6a12")])

    # The start-screen panel (created hidden by the levels).
    ind = m.clip("fgameIndicationUI", linkage="fgameIndicationUI", shapes=panel_shapes(500, 200, 600, 500))
    ind.place(localised("ind.lang", "language", 400, 80, 40, color="#f7d26a"), name="lang1", x=600, y=240)
    ind.place(loc_button("ind.play", "play", 360, 110, "green", 46), name="btnPlay", x=620, y=360)
    ind.place(loc_button("ind.continue", "continue", 360, 110, "blue", 46), name="btnContinue", x=620, y=520)

    # The sound panel (created hidden by the levels).
    snd = m.clip("fgamesoundUI", linkage="fgamesoundUI", shapes=panel_shapes(500, 220, 600, 460))
    slider = m.clip("SoundSlider", shapes=[rrect(0, 0, 400, 16, 8, "#ffffff40")])
    slider.place(m.shape("sound.knob", [circle(0, 8, 22, "#f2b632", "#9a6a12", 3)]), name="mc", x=400)
    snd.place(slider, name="volumeslider", x=600, y=300)
    for i, (name, fn, style) in enumerate([("bgsoundBtn", ic.note, "purple"), ("effectsoundBtn", ic.speaker, "blue")]):
        b = m.clip("Sound." + name, frames=2, resting=True)
        b.place(m.shape(f"sound.{name}.on", round_button_shapes(110, style) + fn(55, 55, 60)), first=1)
        b.place(m.shape(f"sound.{name}.off", round_button_shapes(110, "slate") + fn(55, 55, 60)
                        + [polygon([(20, 28), (28, 20), (90, 82), (82, 90)], "#e0524a")]), first=2)
        snd.place(b, name=name, x=640 + i * 220, y=380)
    snd.place(m.shape("sound.musicicon", ic.note(0, 0, 40)), name="musicMc", x=695, y=540)
    snd.place(m.shape("sound.effecticon", ic.speaker(0, 0, 40)), name="effectMc", x=915, y=540)
    snd.place(close_std, name="_closeBtn", x=1050, y=200)

    # The completion panel.
    pw, ph = 960, 720
    px, py = centred_panel(pw, ph)
    cong = m.clip("fgameCong", linkage="fgameCong", shapes=dim_shapes() + panel_shapes(px, py, pw, ph))
    cong.place(localised("cong.title", "level_complete", 760, 100, 62, color="#f7d26a"), name="levelcompletedMc",
               x=px + 100, y=py + 30)
    stars = m.clip("CongStars", frames=5, resting=True)
    for n in range(1, 6):
        items = []
        for k in range(5):
            lit = k < n
            items += ic.star(k * 120, 0, 50, "#f7c948" if lit else "#44597d", "#b8860b" if lit else "#24324c")
        stars.place(m.shape(f"cong.stars{n}", items), first=n)
    cong.place(stars, name="starMc", x=px + 240, y=py + 210)
    cong.place(localised("cong.time", "time", 260, 60, 36, align="right"), name="timeMc", x=px + 150, y=py + 300)
    cong.place(plain_text("cong.timetxt", "00:00", 240, 60, 44, color="#fff6d8", align="left"), name="timetxt",
               x=px + 440, y=py + 296)
    cong.place(localised("cong.reward", "reward", 260, 60, 36, align="right"), name="rewardMc", x=px + 150, y=py + 380)
    cong.place(m.shape("cong.rewardcoin", ic.coin(0, 0, 28)), x=px + 470, y=py + 410)
    cong.place(plain_text("cong.rewardtxt", "0", 200, 60, 44, color="#f7d26a", align="left"), name="rewardcointxt",
               x=px + 510, y=py + 378)
    # The balance text is published on the level's timeline, so it is a
    # direct child of the panel, drawn over its pill.
    cong.place(m.shape("cong.coins", [rrect(0, 0, 250, 76, 38, "#233453", "#f2b632", 4)] + ic.coin(40, 38, 30)),
               x=px + pw - 290, y=py + 470)
    cong.place(plain_text("cong.txtCoins", "0", 150, 50, 38, color="#fff6d8"), name="txtCoins",
               x=px + pw - 220, y=py + 482)
    cong.place(icon_button("Cong.playagain", 130, "green", ic.refresh(65, 62, 76)), name="playagnbtn",
               x=px + 307, y=py + 560)
    cong.place(icon_button("Cong.home", 130, "blue", ic.home(65, 66, 76)), name="Homebtn", x=px + 522, y=py + 560)
    # Nothing binds the next button, so it is drawn hidden: a button that does nothing misleads.
    cong.place(icon_button("Cong.next", 130, "slate", ic.arrow(65, 65, 76, "right")), name="Nextbtn",
               x=px + 630, y=py + 560, visible=False)

    # The banner levels put on their start screens is the home screen's
    # banner symbol, already in the library as AppAdsmc.


def build_device_panels():
    """The consent form and the rewarded advert, which the app's device services put over everything
    (created by name). The runtime wires their named parts: "accept" and "decline"; "countdown" (the
    seconds left), "earned" and "close" (shown once the reward is earned)."""
    pw, ph = 1000, 580
    px, py = centred_panel(pw, ph)
    form = m.clip("ConsentForm", linkage="ConsentForm",
                  shapes=dim_shapes() + panel_shapes(px, py, pw, ph)
                  + [circle(px + 110, py + 100, 56, "#00000040")] + ic.padlock(px + 110, py + 105, 64))
    form.place(localised("consent.title", "privacy_title", 740, 100, 56, color="#f7d26a"), name="title",
               x=px + 190, y=py + 50)
    form.place(localised("consent.text", "privacy_text", 880, 180, 34, bold=False), name="message",
               x=px + 60, y=py + 180)
    form.place(loc_button("consent.decline", "decline", 360, 110, "slate", 44), name="decline",
               x=px + 100, y=py + 410)
    form.place(loc_button("consent.accept", "accept", 360, 110, "green", 44), name="accept",
               x=px + pw - 460, y=py + 410)

    # An advert fills the stage; its card is the game's panel.
    pw, ph = 1040, 640
    px, py = centred_panel(pw, ph)
    ad = m.clip("AdvertPanel", linkage="AdvertPanel",
                shapes=[rect(0, 0, W, H, "#10141c")] + panel_shapes(px, py, pw, ph)
                + [circle(px + 110, py + 100, 56, "#00000040")] + ic.video(px + 110, py + 100, 70))
    for name, key in (("title_video", "rewarded_video"), ("title_advert", "rewarded_advert")):
        ad.place(localised("advert." + name, key, 760, 100, 56, color="#f7d26a"), name=name, x=px + 190,
                 y=py + 50)
    ad.place(localised("advert.watch", "watch_to_end", 900, 70, 34, bold=False), name="message", x=px + 70,
             y=py + 180)
    ad.place(plain_text("advert.countdown", "", 400, 170, 120, color="#f7d26a"), name="countdown",
             x=px + (pw - 400) / 2, y=py + 270)
    ad.place(localised("advert.earned", "reward_earned", 800, 120, 64, color="#3fbf5f"), name="earned",
             x=px + (pw - 800) / 2, y=py + 290)
    ad.place(loc_button("advert.close", "close", 360, 110, "blue", 44), name="close", x=px + (pw - 360) / 2,
             y=py + 470)


def build_sounds(out_dir):
    for name, file in sounds.write_all(os.path.join(out_dir, "sounds")):
        m.sound(name, "sounds/" + file)


def main():
    args = measure_option(sys.argv[1:])
    if len(args) != 1 or "--measure" not in sys.argv:
        print("usage: make_shell.py OUT_DIR --measure TEXT_MEASURE", file=sys.stderr)
        return 2
    out_dir = args[0]
    os.makedirs(out_dir, exist_ok=True)
    build_document()
    build_level_ui()
    build_device_panels()
    build_sounds(out_dir)
    m.write(os.path.join(out_dir, "shell.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
