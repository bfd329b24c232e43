#!/usr/bin/env python3
"""Draws the pictures of the league screen: the league emblem, the venue card's skyline,
the reward tile (plain and reached), its gift, check mark and claim shade, the loss crosses
and their empty slots, the win bar's track and fill, the money coin and the bottle of the
reward lines, and the info, timer and ticket icons. RGBA PNGs from signed distances (the
shapes and the PNG writer of tools/make_match_art.py), drawn at twice the size they are shown
so they stay sharp on a phone.

Usage: tools/make_league_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/menu/league/*.png under RESOURCES_DIR, and the rich-text icons of money and
the bottle, sprites/icons/0.png and 1.png. Only the Python 3 standard library is
used; a run takes about half a minute.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_art import (Picture, box, circle, clip, cut, ellipse, embossed, mix,  # noqa: E402
                            polygon, radial, rgb, ring, segment, shifted, star, union,
                            vertical, GOLD, GOLD_DARK, GOLD_LIGHT)

NAVY_TOP, NAVY_BOTTOM = rgb("#24407A"), rgb("#142650")
VIOLET = rgb("#5B3FA8")
CORAL, CORAL_DARK = rgb("#FF5D5D"), rgb("#B8262F")
GREEN, GREEN_DARK = rgb("#3DDC84"), rgb("#1C8C4E")
WHITE = (1.0, 1.0, 1.0, 1.0)


# ---- the emblem ----------------------------------------------------------------------------

def shield(cx, top, w, h):
    """A shield outline: straight top and sides, then quarter ellipses into a point."""
    mid = top + h * 0.45
    pts = [(cx - w / 2, top), (cx + w / 2, top), (cx + w / 2, mid)]
    for i in range(1, 24):
        a = i / 24.0 * math.pi / 2
        pts.append((cx + w / 2 * math.cos(a), mid + (top + h - mid) * math.sin(a)))
    pts.append((cx, top + h))
    for i in range(23, 0, -1):
        a = i / 24.0 * math.pi / 2
        pts.append((cx - w / 2 * math.cos(a), mid + (top + h - mid) * math.sin(a)))
    pts.append((cx - w / 2, mid))
    return polygon(pts)


def racket(pic, cx, cy, angle, scale, colour):
    """A racket seen face-on: oval head with strings, throat and handle."""
    ca, sa = math.cos(angle), math.sin(angle)

    def at(u, v):
        return cx + u * ca - v * sa, cy + u * sa + v * ca

    hx, hy = at(0, -38 * scale)
    head = ellipse(hx, hy, 26 * scale, 34 * scale, angle)
    pic.paint(cut(head, ellipse(hx, hy, 20 * scale, 28 * scale, angle)), colour)
    for k in range(-2, 3):
        a0, a1 = at(k * 8 * scale, -66 * scale), at(k * 8 * scale, -10 * scale)
        pic.paint(clip(segment(*a0, *a1, 1.2 * scale), head), (1, 1, 1, 0.55))
        b0, b1 = at(-26 * scale, -38 * scale + k * 10 * scale), at(26 * scale, -38 * scale + k * 10 * scale)
        pic.paint(clip(segment(*b0, *b1, 1.2 * scale), head), (1, 1, 1, 0.55))
    t0, t1 = at(0, -6 * scale), at(0, 44 * scale)
    pic.paint(segment(*t0, *t1, 5 * scale), colour)
    g0, g1 = at(0, 22 * scale), at(0, 46 * scale)
    pic.paint(segment(*g0, *g1, 7 * scale), rgb("#2A2A3A"))


def emblem():
    w, h = 320, 320
    pic = Picture(w, h)
    cx = w / 2
    outer = shield(cx, 18, 250, 282)
    pic.paint(shifted(outer, 0, 8), (0, 0, 0, 0.35))
    pic.paint(outer, vertical(GOLD_LIGHT, GOLD_DARK, 18, 300))
    inner = shield(cx, 34, 218, 250)
    pic.paint(inner, vertical(rgb("#3A5FB0"), rgb("#1A2C66"), 34, 284))
    # A court seen from above, then the crossed rackets and the ball.
    court = clip(box(cx, 170, 70, 92), inner)
    pic.paint(court, (0.15, 0.55, 0.45, 0.55))
    pic.paint(clip(cut(box(cx, 170, 70, 92), box(cx, 170, 66, 88)), inner), (1, 1, 1, 0.6))
    pic.paint(clip(segment(cx - 70, 170, cx + 70, 170, 2.5), inner), (1, 1, 1, 0.75))
    racket(pic, cx - 16, 182, -0.55, 1.35, rgb("#F2F4FA"))
    racket(pic, cx + 16, 182, 0.55, 1.35, rgb("#F2F4FA"))
    pic.paint(circle(cx, 222, 17), radial(rgb("#F4FF7A"), rgb("#B8D12A"), cx - 5, 216, 24))
    pic.paint(clip(ring(cx - 19, 222, 14, 1.8), circle(cx, 222, 17)), (1, 1, 1, 0.9))
    # Three stars along the top.
    for k, dx in enumerate((-56, 0, 56)):
        size = 19 if k == 1 else 14
        embossed(pic, star(cx + dx, 68 if k == 1 else 74, size, size * 0.45), GOLD, depth=1.5)
    return pic


# ---- the venue card ------------------------------------------------------------------------

def skyline():
    """A city at dusk: sky gradient, low sun, two rows of buildings with lit windows and a
    stadium bowl in front. Wide and short: the card stretches it across its top."""
    w, h = 1024, 300
    pic = Picture(w, h)
    pic.paint(box(w / 2, h / 2, w / 2, h / 2, 28), vertical(rgb("#FF9A5A"), rgb("#5A3FA0"), 0, h))
    pic.paint(circle(720, 170, 70), (1.0, 0.86, 0.55, 0.9))
    pic.paint(circle(720, 170, 100), (1.0, 0.86, 0.55, 0.18))
    card = box(w / 2, h / 2, w / 2, h / 2, 28)
    back = [(0, 150, 40), (50, 120, 30), (90, 165, 45), (150, 100, 26), (185, 140, 52),
            (250, 80, 22), (280, 150, 40), (330, 125, 36), (380, 170, 50), (440, 110, 30),
            (480, 145, 44), (540, 95, 24), (575, 160, 50), (640, 135, 40), (690, 120, 30),
            (730, 175, 46), (790, 105, 28), (830, 150, 40), (880, 130, 36), (930, 165, 50),
            (990, 120, 40)]
    for x, bh, bw in back:
        pic.paint(clip(box(x + bw / 2, h - bh / 2, bw / 2, bh / 2), card), (0.30, 0.20, 0.48, 0.85),
                  (x, h - bh, x + bw, h))
    front = [(20, 95, 60), (95, 130, 44), (150, 75, 70), (235, 115, 52), (300, 150, 38),
             (350, 90, 64), (430, 60, 80), (600, 85, 58), (670, 125, 46), (730, 70, 66),
             (810, 140, 40), (860, 100, 60), (935, 80, 70)]
    for x, bh, bw in front:
        b = clip(box(x + bw / 2, h - bh / 2, bw / 2, bh / 2), card)
        pic.paint(b, (0.17, 0.11, 0.30, 1.0), (x, h - bh, x + bw, h))
        for wy in range(int(h - bh + 12), h - 10, 18):
            for wx in range(int(x + 8), int(x + bw - 8), 14):
                if (wx * 7 + wy * 3) % 5 < 2:
                    pic.paint(box(wx + 3, wy + 4, 3, 4), (1.0, 0.84, 0.45, 0.85),
                              (wx, wy, wx + 6, wy + 8))
    # The stadium in the middle: a bowl round its green.
    bowl = clip(ellipse(515, h + 10, 120, 70), card)
    pic.paint(bowl, (0.12, 0.08, 0.22, 1.0), (380, h - 70, 650, h))
    pic.paint(clip(ellipse(515, h - 40, 96, 14), card), (0.35, 0.75, 0.50, 0.9), (410, h - 60, 620, h - 20))
    # A dark foot so the city's name reads on top.
    pic.paint(card, lambda x, y: (0.05, 0.04, 0.12, max(0.0, (y - 150) / 150.0) * 0.55))
    return pic


# ---- reward tiles ----------------------------------------------------------------------------

TILE_W, TILE_H, TILE_R = 200, 240, 26


def tile():
    pic = Picture(TILE_W, TILE_H)
    c = (TILE_W / 2, TILE_H / 2)
    shape = box(c[0], c[1], TILE_W / 2 - 4, TILE_H / 2 - 4, TILE_R)
    pic.paint(shape, vertical(rgb("#35569A"), rgb("#1B2F63"), 0, TILE_H))
    pic.paint(cut(shape, box(c[0], c[1], TILE_W / 2 - 7, TILE_H / 2 - 7, TILE_R - 3)), (1, 1, 1, 0.35))
    pic.paint(clip(box(c[0], 30, TILE_W / 2, 34), shape), (1, 1, 1, 0.07))
    return pic


def tile_reached():
    pic = Picture(TILE_W, TILE_H)
    c = (TILE_W / 2, TILE_H / 2)
    shape = box(c[0], c[1], TILE_W / 2 - 4, TILE_H / 2 - 4, TILE_R)
    pic.paint(shape, vertical(GOLD_LIGHT, GOLD, 0, TILE_H))
    pic.paint(cut(shape, box(c[0], c[1], TILE_W / 2 - 7, TILE_H / 2 - 7, TILE_R - 3)),
              (1.0, 0.98, 0.85, 1.0))
    pic.paint(clip(box(c[0], 30, TILE_W / 2, 34), shape), (1, 1, 1, 0.25))
    # Sparkles in two corners.
    for x, y, s in ((30, 34, 10), (TILE_W - 28, TILE_H - 40, 8)):
        pic.paint(star(x, y, s, s * 0.3, 4), (1, 1, 1, 0.9))
    return pic


def tile_shade():
    """The claim's shade over a paid tile."""
    pic = Picture(TILE_W, TILE_H)
    pic.paint(box(TILE_W / 2, TILE_H / 2, TILE_W / 2 - 4, TILE_H / 2 - 4, TILE_R), (0.05, 0.08, 0.2, 0.55))
    return pic


def gift():
    s = 128
    pic = Picture(s, s)
    body = box(64, 82, 44, 34, 6)
    lid = box(64, 46, 52, 12, 5)
    pic.paint(shifted(union(body, lid), 0, 4), (0, 0, 0, 0.3))
    pic.paint(body, vertical(rgb("#FF6FA0"), rgb("#C7306A"), 48, 116))
    pic.paint(lid, vertical(rgb("#FF8AB4"), rgb("#E04A80"), 34, 58))
    ribbon = (1.0, 0.85, 0.3, 1.0)
    pic.paint(box(64, 80, 8, 36), ribbon)
    pic.paint(box(64, 46, 9, 12), ribbon)
    pic.paint(ellipse(46, 28, 16, 9, 0.5), ribbon)
    pic.paint(ellipse(82, 28, 16, 9, -0.5), ribbon)
    pic.paint(circle(64, 32, 7), GOLD_DARK)
    return pic


def checkmark():
    s = 96
    pic = Picture(s, s)
    pic.paint(circle(48, 50, 42), (0, 0, 0, 0.3))
    pic.paint(circle(48, 46, 42), vertical(GREEN, GREEN_DARK, 4, 88))
    pic.paint(ring(48, 46, 40, 2.5), (1, 1, 1, 0.6))
    tick = union(segment(28, 48, 42, 62, 6.5), segment(42, 62, 68, 32, 6.5))
    pic.paint(tick, WHITE)
    return pic


# ---- loss crosses --------------------------------------------------------------------------

def cross():
    s = 96
    pic = Picture(s, s)
    pic.paint(circle(48, 50, 42), (0, 0, 0, 0.3))
    pic.paint(circle(48, 46, 42), vertical(CORAL, CORAL_DARK, 4, 88))
    pic.paint(ring(48, 46, 40, 2.5), (1, 1, 1, 0.55))
    x = union(segment(32, 30, 64, 62, 7), segment(64, 30, 32, 62, 7))
    pic.paint(x, WHITE)
    return pic


def cross_slot():
    s = 96
    pic = Picture(s, s)
    pic.paint(circle(48, 46, 42), (0.05, 0.08, 0.2, 0.45))
    pic.paint(ring(48, 46, 39, 3), (1, 1, 1, 0.35))
    return pic


# ---- the win bar ---------------------------------------------------------------------------

def bar_track():
    w, h = 640, 56
    pic = Picture(w, h)
    pic.paint(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), (0.04, 0.07, 0.18, 0.75))
    pic.paint(cut(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2),
                  box(w / 2, h / 2, w / 2 - 5, h / 2 - 5, h / 2 - 5)), (1, 1, 1, 0.3))
    return pic


def bar_fill():
    w, h = 640, 56
    pic = Picture(w, h)
    shape = box(w / 2, h / 2, w / 2 - 5, h / 2 - 5, h / 2 - 5)
    pic.paint(shape, lambda x, y: mix(mix(rgb("#7CF29B"), rgb("#2BB673"), (y - 5) / (h - 10)),
                                      mix(GOLD_LIGHT, GOLD, (y - 5) / (h - 10)), x / w))
    pic.paint(clip(box(w / 2, 14, w / 2, 7), shape), (1, 1, 1, 0.35))
    # Diagonal stripes that say "moving".
    for k in range(-2, w // 28 + 2):
        x0 = k * 28
        pic.paint(clip(polygon([(x0, h), (x0 + 12, h), (x0 + 32, 0), (x0 + 20, 0)]), shape),
                  (1, 1, 1, 0.12), (x0, 0, x0 + 34, h))
    return pic


# ---- small icons ---------------------------------------------------------------------------

def dollar_s(cx, cy, rx, ry):
    """The S of a dollar sign as a chain of short segments: the upper bowl open to the
    right, the lower one open to the left."""
    pts = []
    for i in range(15):  # upper bowl: from the upper right round the top to the middle
        a = math.radians(-30 - i * 210 / 14)
        pts.append((cx + rx * math.cos(a), cy - ry + ry * math.sin(a)))
    for i in range(15):  # lower bowl: from the middle round the right side to the lower left
        a = math.radians(-90 + i * 210 / 14)
        pts.append((cx + rx * math.cos(a), cy + ry + ry * math.sin(a)))
    return [segment(*pts[k], *pts[k + 1], 3.6) for k in range(len(pts) - 1)]


def coin():
    s = 96
    pic = Picture(s, s)
    pic.paint(circle(48, 51, 40), (0.45, 0.28, 0.02, 0.9))
    pic.paint(circle(48, 47, 40), radial(GOLD_LIGHT, GOLD_DARK, 36, 34, 62))
    pic.paint(ring(48, 47, 32, 2.2), (0.65, 0.42, 0.05, 0.9))
    # A dollar sign: an S of two arcs and the bar through it.
    s_shape = union(*dollar_s(48, 47, 11, 9))
    pic.paint(shifted(s_shape, 1.5, 1.5), (0.55, 0.34, 0.03, 0.9))
    pic.paint(s_shape, (1.0, 0.97, 0.85, 1.0))
    pic.paint(segment(48, 22, 48, 72, 2.6), (1.0, 0.97, 0.85, 1.0))
    return pic


def bottle():
    s = 96
    pic = Picture(s, s)
    body = union(box(48, 60, 22, 28, 10), box(48, 26, 9, 10, 3))
    pic.paint(shifted(body, 2, 3), (0, 0, 0, 0.3))
    pic.paint(body, vertical(rgb("#7FE7FF"), rgb("#1E86D9"), 14, 90))
    pic.paint(box(48, 13, 11, 5, 2), rgb("#E84A5F"))
    pic.paint(box(48, 62, 16, 12, 3), (1, 1, 1, 0.9))
    bolt = polygon([(50, 52), (42, 64), (48, 64), (45, 73), (55, 60), (49, 60)])
    pic.paint(bolt, rgb("#F7A000"))
    pic.paint(box(36, 56, 3, 18, 3), (1, 1, 1, 0.35))
    return pic


def info():
    s = 96
    pic = Picture(s, s)
    pic.paint(circle(48, 50, 42), (0, 0, 0, 0.3))
    pic.paint(circle(48, 46, 42), vertical(rgb("#4FA3FF"), rgb("#2456C8"), 4, 88))
    pic.paint(ring(48, 46, 40, 2.5), (1, 1, 1, 0.55))
    pic.paint(circle(48, 27, 6.5), WHITE)
    pic.paint(box(48, 56, 6, 19, 3), WHITE)
    return pic


def timer():
    s = 96
    pic = Picture(s, s)
    pic.paint(box(48, 10, 10, 5, 2), WHITE)
    pic.paint(segment(72, 22, 78, 16, 4), WHITE)
    pic.paint(ring(48, 52, 34, 5.5), WHITE)
    pic.paint(segment(48, 52, 48, 32, 4.5), WHITE)
    pic.paint(segment(48, 52, 62, 60, 4.5), WHITE)
    pic.paint(circle(48, 52, 5), WHITE)
    return pic


def ticket():
    """The entry ticket on the activate button."""
    w, h = 128, 96
    pic = Picture(w, h)
    body = cut(cut(box(64, 48, 56, 32, 8), circle(8, 48, 12)), circle(120, 48, 12))
    pic.paint(shifted(body, 0, 4), (0, 0, 0, 0.3))
    pic.paint(body, vertical(GOLD_LIGHT, GOLD, 16, 80))
    for y in range(22, 76, 9):
        pic.paint(box(88, y, 1.5, 2.5), (0.55, 0.34, 0.03, 0.8))
    pic.paint(star(50, 48, 17, 7), (0.75, 0.45, 0.04, 1.0))
    return pic


# ---- the opponent badge's frames -----------------------------------------------------------

def badge_frame(face_top, face_bottom, rim, stars):
    """A ring round the portrait (the portrait's circle is 192 of its 256 pixels)."""
    s = 256
    pic = Picture(s, s)
    c = s / 2
    pic.paint(shifted(ring(c, c, 108, 18), 0, 5), (0, 0, 0, 0.35))
    pic.paint(ring(c, c, 108, 18), vertical(face_top, face_bottom, 0, s))
    pic.paint(ring(c, c, 125, 1.8), rim)
    pic.paint(ring(c, c, 91, 2.2), rim)
    for k in range(stars):
        a = -math.pi / 2 + k * math.tau / stars
        pic.paint(star(c + 108 * math.cos(a), c + 108 * math.sin(a), 9, 4), (1, 1, 1, 0.9))
    return pic


def badge_none():
    return badge_frame(rgb("#C9D3E3"), rgb("#6E7A90"), (1, 1, 1, 0.6), 0)


def badge_league():
    return badge_frame(rgb("#9B7BFF"), VIOLET, GOLD, 5)


# ---- main ----------------------------------------------------------------------------------

def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    out = os.path.join(root, "sprites", "menu", "league")
    os.makedirs(out, exist_ok=True)
    work = [
        ("emblem", emblem), ("skyline", skyline), ("tile", tile), ("tile_reached", tile_reached),
        ("tile_shade", tile_shade), ("gift", gift), ("checkmark", checkmark), ("cross", cross),
        ("cross_slot", cross_slot), ("bar_track", bar_track), ("bar_fill", bar_fill),
        ("coin", coin), ("bottle", bottle), ("info", info), ("timer", timer), ("ticket", ticket),
        ("badge_none", badge_none), ("badge_league", badge_league),
    ]
    for name, make in work:
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(make().png())
        print(os.path.relpath(path, root))
    # The rich-text icons every menu text uses: <sprite=0> money, <sprite=1> a bottle.
    icons = os.path.join(root, "sprites", "icons")
    os.makedirs(icons, exist_ok=True)
    for number, make in ((0, coin), (1, bottle)):
        path = os.path.join(icons, "%d.png" % number)
        with open(path, "wb") as f:
            f.write(make().png())
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
