"""Icons drawn from shapes: each function returns shape items around a centre."""

import math

from art import circle, ellipse, path, polygon, rect, rrect

INK = "#1b2333"
WHITE = "#ffffff"
GOLD = "#f7c948"
GOLD_DARK = "#b8860b"


def arc_points(cx, cy, r, a0, a1, steps=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def polyline(points, stroke, sw):
    ops = [["M", round(points[0][0], 2), round(points[0][1], 2)]]
    ops += [["L", round(x, 2), round(y, 2)] for x, y in points[1:]]
    return path(ops, stroke=stroke, sw=sw)


def coin(cx, cy, r):
    return [circle(cx, cy + r * 0.08, r, "#a86f08"),
            circle(cx, cy, r, GOLD, GOLD_DARK, max(2, r * 0.1)),
            circle(cx, cy, r * 0.62, None, "#d9a21b", max(2, r * 0.09)),
            ellipse(cx - r * 0.55, cy - r * 0.7, r * 0.5, r * 0.32, "#ffffff80")]


def gear(cx, cy, r, fill=WHITE, hole="#3a4a66"):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) + 5)
        rr = r if (i % 4) in (0, 1) else r * 0.74
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [polygon(pts, fill), circle(cx, cy, r * 0.34, hole)]


def bag(cx, cy, s, fill=WHITE):
    w, h = s * 1.5, s * 1.2
    x0, y0 = cx - w / 2, cy - h / 2 + s * 0.2
    return [polyline(arc_points(cx, y0, s * 0.38, 180, 360), fill, s * 0.12),
            polygon([(x0, y0), (x0 + w, y0), (x0 + w * 0.9, y0 + h), (x0 + w * 0.1, y0 + h)], fill),
            circle(cx, y0 + h * 0.5, s * 0.22, GOLD)]


def gift(cx, cy, s):
    w = s * 1.6
    x0, y0 = cx - w / 2, cy - s * 0.35
    return [rect(x0 + w * 0.06, y0 + s * 0.3, w * 0.88, s * 0.95, "#d64545"),
            rect(x0, y0, w, s * 0.36, "#ef5b5b"),
            rect(cx - s * 0.12, y0, s * 0.24, s * 1.25, GOLD),
            ellipse(cx - s * 0.62, y0 - s * 0.36, s * 0.6, s * 0.4, GOLD, GOLD_DARK, 2),
            ellipse(cx + s * 0.02, y0 - s * 0.36, s * 0.6, s * 0.4, GOLD, GOLD_DARK, 2),
            circle(cx, y0 - s * 0.1, s * 0.13, GOLD_DARK)]


def clock(cx, cy, r, face=WHITE, ink=INK):
    return [circle(cx, cy, r, face, ink, max(2, r * 0.12)),
            polyline([(cx, cy - r * 0.6), (cx, cy), (cx + r * 0.45, cy + r * 0.2)], ink, max(2, r * 0.14))]


def play(cx, cy, s, fill=WHITE):
    return [polygon([(cx - s * 0.4, cy - s * 0.55), (cx + s * 0.55, cy), (cx - s * 0.4, cy + s * 0.55)], fill)]


def pause(cx, cy, s, fill=WHITE):
    return [rrect(cx - s * 0.45, cy - s * 0.55, s * 0.32, s * 1.1, s * 0.08, fill),
            rrect(cx + s * 0.13, cy - s * 0.55, s * 0.32, s * 1.1, s * 0.08, fill)]


def home(cx, cy, s, fill=WHITE, door="#3a4a66"):
    return [polygon([(cx - s * 0.65, cy - s * 0.02), (cx, cy - s * 0.6), (cx + s * 0.65, cy - s * 0.02)], fill),
            rect(cx - s * 0.45, cy - s * 0.05, s * 0.9, s * 0.62, fill),
            rect(cx - s * 0.13, cy + s * 0.2, s * 0.26, s * 0.37, door)]


def star(cx, cy, r, fill=GOLD, stroke=GOLD_DARK):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [polygon(pts, fill, stroke, max(1.5, r * 0.08))]


def padlock(cx, cy, s, body=GOLD, ink=GOLD_DARK):
    return [polyline(arc_points(cx, cy - s * 0.1, s * 0.32, 180, 360) +
                     [(cx + s * 0.32, cy + s * 0.05)], "#d8dde6", s * 0.14),
            polyline([(cx - s * 0.32, cy + s * 0.05), (cx - s * 0.32, cy - s * 0.1)], "#d8dde6", s * 0.14),
            rrect(cx - s * 0.5, cy, s, s * 0.72, s * 0.12, body, ink, 2),
            circle(cx, cy + s * 0.3, s * 0.1, ink),
            rect(cx - s * 0.04, cy + s * 0.32, s * 0.08, s * 0.2, ink)]


def hourglass(cx, cy, s, glass="#e6f0ff", sand=GOLD, frame="#8a5a2b"):
    return [rect(cx - s * 0.5, cy - s * 0.62, s, s * 0.12, frame),
            rect(cx - s * 0.5, cy + s * 0.5, s, s * 0.12, frame),
            polygon([(cx - s * 0.4, cy - s * 0.5), (cx + s * 0.4, cy - s * 0.5), (cx, cy),
                     (cx + s * 0.4, cy + s * 0.5), (cx - s * 0.4, cy + s * 0.5), (cx, cy)], glass),
            polygon([(cx - s * 0.25, cy + s * 0.5), (cx + s * 0.25, cy + s * 0.5), (cx, cy + s * 0.15)], sand),
            polygon([(cx - s * 0.2, cy - s * 0.3), (cx + s * 0.2, cy - s * 0.3), (cx, cy - s * 0.05)], sand)]


def arrow(cx, cy, s, direction, fill=WHITE):
    d = 1 if direction == "right" else -1
    return [polygon([(cx - d * s * 0.5, cy - s * 0.18), (cx + d * s * 0.05, cy - s * 0.18),
                     (cx + d * s * 0.05, cy - s * 0.5), (cx + d * s * 0.6, cy),
                     (cx + d * s * 0.05, cy + s * 0.5), (cx + d * s * 0.05, cy + s * 0.18),
                     (cx - d * s * 0.5, cy + s * 0.18)], fill)]


def envelope(cx, cy, s, fill=WHITE, ink="#3a4a66"):
    w, h = s * 1.4, s
    x0, y0 = cx - w / 2, cy - h / 2
    return [rrect(x0, y0, w, h, s * 0.08, fill),
            polyline([(x0 + 4, y0 + 4), (cx, cy + s * 0.08), (x0 + w - 4, y0 + 4)], ink, s * 0.08)]


def bubble(cx, cy, s, fill=WHITE, ink="#3a4a66"):
    return [rrect(cx - s * 0.7, cy - s * 0.5, s * 1.4, s * 0.85, s * 0.3, fill),
            polygon([(cx - s * 0.35, cy + s * 0.3), (cx - s * 0.05, cy + s * 0.3), (cx - s * 0.45, cy + s * 0.65)], fill),
            circle(cx - s * 0.35, cy - s * 0.08, s * 0.09, ink),
            circle(cx, cy - s * 0.08, s * 0.09, ink),
            circle(cx + s * 0.35, cy - s * 0.08, s * 0.09, ink)]


def bird(cx, cy, s, fill=WHITE, ink="#3a4a66"):
    return [ellipse(cx - s * 0.55, cy - s * 0.25, s * 0.95, s * 0.65, fill),
            circle(cx + s * 0.35, cy - s * 0.3, s * 0.26, fill),
            polygon([(cx + s * 0.55, cy - s * 0.36), (cx + s * 0.8, cy - s * 0.28), (cx + s * 0.55, cy - s * 0.2)], GOLD),
            polygon([(cx - s * 0.45, cy - s * 0.1), (cx - s * 0.85, cy - s * 0.45), (cx - s * 0.55, cy + s * 0.15)], fill),
            circle(cx + s * 0.4, cy - s * 0.36, s * 0.05, ink)]


def camera(cx, cy, s, fill=WHITE, ink="#3a4a66"):
    return [rrect(cx - s * 0.7, cy - s * 0.45, s * 1.4, s * 1.0, s * 0.25, fill),
            circle(cx, cy + s * 0.05, s * 0.3, ink),
            circle(cx, cy + s * 0.05, s * 0.17, fill),
            circle(cx + s * 0.42, cy - s * 0.25, s * 0.07, ink)]


def globe(cx, cy, r, ink=WHITE):
    w = max(2, r * 0.1)
    return [circle(cx, cy, r, "#2f7fc1", ink, w),
            ellipse(cx - r * 0.45, cy - r, r * 0.9, 2 * r, None, ink, w),
            rect(cx - r, cy - w / 2, 2 * r, w, ink),
            rect(cx - w / 2, cy - r, w, 2 * r, ink)]


def note(cx, cy, s, fill=WHITE):
    return [ellipse(cx - s * 0.55, cy + s * 0.2, s * 0.45, s * 0.34, fill),
            ellipse(cx + s * 0.1, cy + s * 0.08, s * 0.45, s * 0.34, fill),
            rect(cx - s * 0.16, cy - s * 0.5, s * 0.09, s * 0.85, fill),
            rect(cx + s * 0.49, cy - s * 0.62, s * 0.09, s * 0.85, fill),
            polygon([(cx - s * 0.16, cy - s * 0.5), (cx + s * 0.58, cy - s * 0.62),
                     (cx + s * 0.58, cy - s * 0.45), (cx - s * 0.16, cy - s * 0.33)], fill)]


def speaker(cx, cy, s, fill=WHITE):
    return [rect(cx - s * 0.55, cy - s * 0.2, s * 0.3, s * 0.4, fill),
            polygon([(cx - s * 0.3, cy - s * 0.2), (cx + s * 0.1, cy - s * 0.55),
                     (cx + s * 0.1, cy + s * 0.55), (cx - s * 0.3, cy + s * 0.2)], fill),
            polyline(arc_points(cx + s * 0.1, cy, s * 0.3, -45, 45, 8), fill, s * 0.09),
            polyline(arc_points(cx + s * 0.1, cy, s * 0.52, -45, 45, 10), fill, s * 0.09)]


def cross(cx, cy, s, fill=WHITE):
    a, b = s * 0.5, s * 0.13
    return [polygon([(cx - a, cy - a + b), (cx - a + b, cy - a), (cx, cy - b), (cx + a - b, cy - a),
                     (cx + a, cy - a + b), (cx + b, cy), (cx + a, cy + a - b), (cx + a - b, cy + a),
                     (cx, cy + b), (cx - a + b, cy + a), (cx - a, cy + a - b), (cx - b, cy)], fill)]


def check(cx, cy, s, fill=WHITE):
    return [polyline([(cx - s * 0.45, cy), (cx - s * 0.12, cy + s * 0.35), (cx + s * 0.5, cy - s * 0.35)], fill, s * 0.18)]


def wifi(cx, cy, s, ink=WHITE):
    w = s * 0.12
    return [polyline(arc_points(cx, cy + s * 0.4, s * 0.9, 225, 315), ink, w),
            polyline(arc_points(cx, cy + s * 0.4, s * 0.6, 225, 315), ink, w),
            polyline(arc_points(cx, cy + s * 0.4, s * 0.3, 225, 315), ink, w),
            circle(cx, cy + s * 0.4, s * 0.1, ink)]


def video(cx, cy, s, fill=WHITE, ink="#c0392b"):
    return [rrect(cx - s * 0.7, cy - s * 0.48, s * 1.4, s * 0.96, s * 0.2, fill),
            polygon([(cx - s * 0.18, cy - s * 0.26), (cx + s * 0.3, cy), (cx - s * 0.18, cy + s * 0.26)], ink)]


def refresh(cx, cy, s, ink=WHITE):
    pts = arc_points(cx, cy, s * 0.45, -60, 230, 20)
    ex, ey = pts[0]
    return [polyline(pts, ink, s * 0.14),
            polygon([(ex - s * 0.25, ey - s * 0.05), (ex + s * 0.15, ey - s * 0.2), (ex + s * 0.08, ey + s * 0.22)], ink)]


def key(cx, cy, s, fill=GOLD, ink=GOLD_DARK):
    return [circle(cx - s * 0.45, cy, s * 0.32, fill, ink, 3),
            circle(cx - s * 0.45, cy, s * 0.12, "#1d2b44"),
            rect(cx - s * 0.15, cy - s * 0.08, s * 0.8, s * 0.16, fill, ink, 2),
            rect(cx + s * 0.4, cy + s * 0.05, s * 0.1, s * 0.22, fill, ink, 2),
            rect(cx + s * 0.2, cy + s * 0.05, s * 0.1, s * 0.16, fill, ink, 2)]


def door(x, y, w, h, wood="#6b4226", frame="#3d2414"):
    """An arched door with panels and a knob, x/y its top-left corner."""
    r = w / 2
    arch = arc_points(x + r, y + r, r, 180, 360, 24)
    body = arch + [(x + w, y + h), (x, y + h)]
    inner = arc_points(x + r, y + r, r - 14, 180, 360, 24) + [(x + w - 14, y + h), (x + 14, y + h)]
    return [polygon(body, frame), polygon(inner, wood),
            rrect(x + w * 0.2, y + h * 0.38, w * 0.25, h * 0.22, 6, "#5a3720"),
            rrect(x + w * 0.55, y + h * 0.38, w * 0.25, h * 0.22, 6, "#5a3720"),
            rrect(x + w * 0.2, y + h * 0.68, w * 0.25, h * 0.22, 6, "#5a3720"),
            rrect(x + w * 0.55, y + h * 0.68, w * 0.25, h * 0.22, 6, "#5a3720"),
            circle(x + w * 0.82, y + h * 0.62, w * 0.045, GOLD, GOLD_DARK, 2)]


def mountain(x, y, w, h, fill):
    return [polygon([(x, y + h), (x + w * 0.35, y), (x + w * 0.55, y + h * 0.45), (x + w * 0.7, y + h * 0.2),
                     (x + w, y + h)], fill)]
