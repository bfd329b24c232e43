#!/usr/bin/env python3
"""Draws the pictures of the main menu and the settings: the icons of the main menu's
buttons (career, quick play, league, training, shop, outfits, wheel, deals, statistics,
settings), the money coin and the bottle of the counters, the lock of the league button,
the exclamation badge, the back and step arrows, the player's badge, the instructions,
credits and privacy icons, and the seven language flags. RGBA PNGs from signed distances
(the shapes and the PNG writer of tools/make_match_art.py), drawn at about twice the size
they are shown so they stay sharp on a phone.

Usage: tools/make_menu_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/menu/main/*.png under RESOURCES_DIR. Only the Python 3 standard library is
used.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_art import (Picture, box, circle, clip, cut, ellipse, embossed, mix,  # noqa: E402
                            polygon, radial, rgb, ring, segment, shifted, star, trophy, union,
                            vertical, GOLD, GOLD_DARK, GOLD_LIGHT)
from make_league_art import bottle, coin, racket, shield  # noqa: E402

S = 176  # icon size
WHITE = (1.0, 1.0, 1.0, 1.0)
SHADE = (0.0, 0.0, 0.0, 0.28)
INK = rgb("#142650")


def icon():
    return Picture(S, S)


def drop(pic, shape, d=5):
    pic.paint(shifted(shape, d * 0.6, d), SHADE)


# ---- main menu icons -----------------------------------------------------------------------

def icon_career():
    pic = icon()
    trophy(pic, S / 2, 10, 0.92, False)
    return pic


def tennis_ball(pic, cx, cy, r):
    b = circle(cx, cy, r)
    drop(pic, b)
    pic.paint(b, radial(rgb("#F4FF7A"), rgb("#A8C21E"), cx - r * 0.35, cy - r * 0.35, r * 1.5))
    seams = union(ring(cx - r * 1.05, cy, r * 0.8, r * 0.07), ring(cx + r * 1.05, cy, r * 0.8, r * 0.07))
    pic.paint(clip(seams, circle(cx, cy, r - 1)), (1, 1, 1, 0.95))


def icon_quick():
    pic = icon()
    racket(pic, 78, 98, -0.5, 1.25, rgb("#F2F4FA"))
    tennis_ball(pic, 122, 58, 30)
    return pic


def icon_league():
    pic = icon()
    outer = shield(S / 2, 12, 138, 152)
    drop(pic, outer)
    pic.paint(outer, vertical(GOLD_LIGHT, GOLD_DARK, 12, 164))
    inner = shield(S / 2, 24, 114, 128)
    pic.paint(inner, vertical(rgb("#7B5BE0"), rgb("#3A2488"), 24, 152))
    embossed(pic, star(S / 2, 80, 38, 16), GOLD, depth=2.0)
    return pic


def icon_training():
    pic = icon()
    cx, cy = S / 2, 96
    body = circle(cx, cy, 64)
    drop(pic, union(body, box(cx, 24, 16, 10, 4)))
    pic.paint(box(cx, 24, 16, 10, 4), vertical(rgb("#FF6B5E"), rgb("#C2332A"), 14, 34))
    pic.paint(box(cx + 52, 46, 10, 8, 3, ), rgb("#C2332A"))
    pic.paint(body, vertical(rgb("#F8FBFF"), rgb("#BCCBE0"), 32, 160))
    pic.paint(circle(cx, cy, 52), rgb("#1C2F5E"))
    for k in range(12):
        a = k / 12 * 2 * math.pi
        r0 = 44 if k % 3 else 38
        pic.paint(segment(cx + r0 * math.sin(a), cy - r0 * math.cos(a), cx + 48 * math.sin(a),
                          cy - 48 * math.cos(a), 2.2), (1, 1, 1, 0.85))
    pic.paint(clip(lambda x, y: -1.0 if (math.atan2(x - cx, -(y - cy)) % (2 * math.pi)) < 2.2 else 1.0,
                   circle(cx, cy, 36)), (0.24, 0.82, 0.46, 0.9))
    pic.paint(segment(cx, cy, cx + 26, cy - 20, 4), GOLD)
    pic.paint(circle(cx, cy, 6), WHITE)
    return pic


def icon_shop():
    pic = icon()
    bag = polygon([(34, 62), (142, 62), (152, 160), (24, 160)])
    drop(pic, bag)
    pic.paint(ring(S / 2, 62, 30, 6), rgb("#C2332A"))
    pic.paint(bag, vertical(rgb("#FF6B5E"), rgb("#C2332A"), 62, 160))
    pic.paint(box(S / 2, 70, 54, 4), (1, 1, 1, 0.35))
    racket(pic, S / 2, 118, 0.35, 0.8, WHITE)
    return pic


def icon_outfits():
    pic = icon()
    shirt = polygon([(58, 22), (74, 30), (102, 30), (118, 22), (160, 46), (142, 82), (126, 74),
                     (126, 160), (50, 160), (50, 74), (34, 82), (16, 46)])
    drop(pic, shirt)
    pic.paint(shirt, vertical(rgb("#4FA3FF"), rgb("#1F5FC8"), 22, 160))
    pic.paint(cut(ellipse(S / 2, 30, 16, 12), box(S / 2, 18, 20, 12)), rgb("#13408A"))
    pic.paint(box(S / 2, 104, 38, 7), WHITE)
    pic.paint(box(S / 2, 124, 38, 7), WHITE)
    return pic


def icon_wheel():
    pic = icon()
    cx, cy, r = S / 2, 92, 70
    drop(pic, circle(cx, cy, r + 6))
    pic.paint(circle(cx, cy, r + 6), vertical(GOLD_LIGHT, GOLD_DARK, cy - r, cy + r))
    colours = [rgb("#FF5D5D"), rgb("#3DDC84"), rgb("#4FA3FF"), rgb("#FFC82E"),
               rgb("#B07BFF"), rgb("#FF8A3D"), rgb("#2EC4D6"), rgb("#F25BB0")]
    for k, col in enumerate(colours):
        a0 = k / 8 * 2 * math.pi

        def sector(x, y, a0=a0):
            a = (math.atan2(x - cx, -(y - cy)) - a0) % (2 * math.pi)
            return -1.0 if a < 2 * math.pi / 8 else 1.0
        pic.paint(clip(sector, circle(cx, cy, r)), col)
    pic.paint(circle(cx, cy, 16), vertical(GOLD_LIGHT, GOLD_DARK, cy - 16, cy + 16))
    pic.paint(polygon([(cx - 14, 8), (cx + 14, 8), (cx, 34)]), WHITE)
    return pic


def icon_deals():
    pic = icon()
    body = box(S / 2, 112, 60, 46, 8)
    lid = box(S / 2, 66, 68, 14, 6)
    drop(pic, union(body, lid))
    pic.paint(body, vertical(rgb("#B07BFF"), rgb("#6A3FC8"), 66, 158))
    pic.paint(lid, vertical(rgb("#C99BFF"), rgb("#8050E0"), 52, 80))
    pic.paint(box(S / 2, 110, 12, 48), GOLD)
    pic.paint(box(S / 2, 66, 12, 14), GOLD)
    pic.paint(ring(S / 2 - 22, 42, 16, 6), GOLD)
    pic.paint(ring(S / 2 + 22, 42, 16, 6), GOLD)
    return pic


def icon_stats():
    pic = icon()
    bars = [(40, 96, rgb("#4FA3FF")), (76, 60, rgb("#3DDC84")), (112, 120, rgb("#FFC82E")),
            (148, 36, rgb("#FF5D5D"))]
    for x, h, col in bars:
        b = box(x - 6, 160 - h / 2 - 6, 14, h / 2, 5)
        drop(pic, b, 4)
        pic.paint(b, col)
    pic.paint(box(S / 2, 158, 78, 4, 2), WHITE)
    return pic


def gear(pic, cx, cy, r, colour):
    teeth = []
    for k in range(8):
        a = k / 8 * 2 * math.pi
        tx, ty = cx + r * 0.95 * math.cos(a), cy + r * 0.95 * math.sin(a)
        teeth.append(box(0, 0, 1, 1))
        ca, sa = math.cos(a), math.sin(a)

        def tooth(x, y, tx=tx, ty=ty, ca=ca, sa=sa):
            u, v = (x - tx) * ca + (y - ty) * sa, -(x - tx) * sa + (y - ty) * ca
            return max(abs(u) - r * 0.2, abs(v) - r * 0.17)
        teeth[-1] = tooth
    shape = cut(union(circle(cx, cy, r * 0.8), *teeth), circle(cx, cy, r * 0.34))
    drop(pic, shape)
    pic.paint(shape, colour)


def icon_settings():
    pic = icon()
    gear(pic, S / 2, S / 2, 72, vertical(rgb("#F4F7FF"), rgb("#AFC0DA"), 16, 160))
    return pic


# ---- counters, badges and arrows -----------------------------------------------------------

def badge():
    pic = Picture(72, 72)
    pic.paint(circle(36, 38, 32), SHADE)
    pic.paint(circle(36, 35, 32), vertical(rgb("#FF7A6E"), rgb("#D6262F"), 3, 67))
    pic.paint(ring(36, 35, 30, 2.5), WHITE)
    pic.paint(box(36, 27, 5, 15, 4), WHITE)
    pic.paint(circle(36, 52, 5.5), WHITE)
    return pic


def lock():
    pic = Picture(96, 112)
    pic.paint(ring(48, 44, 24, 7), rgb("#DCE3EE"))
    body = box(48, 76, 36, 30, 8)
    drop(pic, body, 4)
    pic.paint(body, vertical(GOLD_LIGHT, GOLD_DARK, 46, 106))
    pic.paint(circle(48, 72, 8), rgb("#5B3A12"))
    pic.paint(box(48, 86, 4, 10, 2), rgb("#5B3A12"))
    return pic


def chevron(left):
    pic = Picture(96, 96)
    pts = [(62, 14), (30, 48), (62, 82)] if left else [(34, 14), (66, 48), (34, 82)]
    path = union(segment(*pts[0], *pts[1], 9), segment(*pts[1], *pts[2], 9))
    pic.paint(shifted(path, 2, 4), SHADE)
    pic.paint(path, WHITE)
    return pic


def back_arrow():
    pic = Picture(96, 96)
    path = union(segment(20, 48, 78, 48, 8), segment(20, 48, 46, 22, 8), segment(20, 48, 46, 74, 8))
    pic.paint(shifted(path, 2, 4), SHADE)
    pic.paint(path, WHITE)
    return pic


def player_badge():
    pic = Picture(128, 128)
    pic.paint(circle(64, 64, 60), vertical(rgb("#4FA3FF"), rgb("#1F4FA8"), 4, 124))
    pic.paint(ring(64, 64, 58, 4), GOLD)
    face = union(circle(64, 50, 22), clip(ellipse(64, 112, 42, 34), circle(64, 64, 56)))
    pic.paint(face, rgb("#F2F6FF"))
    pic.paint(clip(box(64, 32, 28, 8, 6), circle(64, 50, 24)), rgb("#FF5D5D"))
    return pic


def icon_instructions():
    pic = icon()
    page = box(S / 2, S / 2, 56, 70, 10)
    drop(pic, page)
    pic.paint(page, vertical(rgb("#FFFFFF"), rgb("#DCE3EE"), 18, 158))
    for k in range(5):
        pic.paint(box(S / 2 + (8 if k == 0 else 0), 46 + k * 22, 36 - (14 if k == 4 else 0), 4, 2),
                  rgb("#4FA3FF") if k == 0 else rgb("#8A9BB8"))
    pic.paint(circle(58, 46, 7), rgb("#3DDC84"))
    return pic


def icon_credits():
    pic = icon()
    s = star(S / 2, S / 2 + 4, 74, 32)
    drop(pic, s)
    embossed(pic, s, GOLD, depth=3.0)
    return pic


def icon_privacy():
    pic = icon()
    outer = shield(S / 2, 14, 128, 148)
    drop(pic, outer)
    pic.paint(outer, vertical(rgb("#4FD28A"), rgb("#1C8C4E"), 14, 162))
    check = union(segment(58, 88, 80, 110, 9), segment(80, 110, 122, 62, 9))
    pic.paint(check, WHITE)
    return pic


def small_coin():
    return coin()


def small_bottle():
    return bottle()


# ---- flags ---------------------------------------------------------------------------------

FW, FH = 132, 92


def flag(draw):
    pic = Picture(FW, FH)
    card = box(FW / 2, FH / 2, FW / 2 - 4, FH / 2 - 4, 10)
    pic.paint(shifted(card, 1, 3), SHADE)
    draw(pic, card)
    # A soft sheen over the top half and a thin frame.
    pic.paint(clip(box(FW / 2, FH / 4, FW / 2, FH / 4), card), (1, 1, 1, 0.12))
    pic.paint(cut(card, box(FW / 2, FH / 2, FW / 2 - 6, FH / 2 - 6, 8)), (1, 1, 1, 0.55))
    return pic


def stripes(colours, vertical_):
    def draw(pic, card):
        n = len(colours)
        for k, col in enumerate(colours):
            if vertical_:
                w = (FW - 8) / n
                part = box(4 + w * (k + 0.5), FH / 2, w / 2 + 0.5, FH / 2)
            else:
                h = (FH - 8) / n
                part = box(FW / 2, 4 + h * (k + 0.5), FW / 2, h / 2 + 0.5)
            pic.paint(clip(part, card), col)
    return draw


def flag_english():
    blue, red = rgb("#1F3C88"), rgb("#D6262F")

    def draw(pic, card):
        pic.paint(card, blue)
        for a, b in (((4, 4), (FW - 4, FH - 4)), ((4, FH - 4), (FW - 4, 4))):
            pic.paint(clip(segment(*a, *b, 9), card), WHITE)
            pic.paint(clip(segment(*a, *b, 3.5), card), red)
        pic.paint(clip(union(box(FW / 2, FH / 2, FW / 2, 13), box(FW / 2, FH / 2, 13, FH / 2)), card), WHITE)
        pic.paint(clip(union(box(FW / 2, FH / 2, FW / 2, 7.5), box(FW / 2, FH / 2, 7.5, FH / 2)), card), red)
    return flag(draw)


def flag_portuguese():
    def draw(pic, card):
        pic.paint(card, rgb("#D6262F"))
        pic.paint(clip(box(4 + (FW - 8) * 0.2, FH / 2, (FW - 8) * 0.2, FH / 2), card), rgb("#1C8C3E"))
        cx = 4 + (FW - 8) * 0.4
        pic.paint(ring(cx, FH / 2, 18, 3.5), GOLD)
        pic.paint(box(cx, FH / 2 + 2, 9, 11, 5), WHITE)
        pic.paint(box(cx, FH / 2 + 2, 6, 8, 4), rgb("#1F3C88"))
    return flag(draw)


FLAGS = [
    flag_english,
    lambda: flag(stripes([rgb("#111111"), rgb("#DD0000"), rgb("#FFCE00")], False)),
    lambda: flag(stripes([rgb("#C60B1E"), rgb("#FFC400"), rgb("#FFC400"), rgb("#C60B1E")], False)),
    lambda: flag(stripes([rgb("#1F3C88"), WHITE, rgb("#E1262F")], True)),
    lambda: flag(stripes([rgb("#1C8C3E"), WHITE, rgb("#D6262F")], True)),
    flag_portuguese,
    lambda: flag(stripes([WHITE, rgb("#1F4FB8"), rgb("#D6262F")], False)),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    out = os.path.join(root, "sprites", "menu", "main")
    os.makedirs(out, exist_ok=True)
    work = [
        ("icon_career", icon_career), ("icon_quick", icon_quick), ("icon_league", icon_league),
        ("icon_training", icon_training), ("icon_shop", icon_shop), ("icon_outfits", icon_outfits),
        ("icon_wheel", icon_wheel), ("icon_deals", icon_deals), ("icon_stats", icon_stats),
        ("icon_settings", icon_settings), ("icon_instructions", icon_instructions),
        ("icon_credits", icon_credits), ("icon_privacy", icon_privacy),
        ("coin", small_coin), ("bottle", small_bottle), ("badge", badge), ("lock", lock),
        ("arrow_left", lambda: chevron(True)), ("arrow_right", lambda: chevron(False)),
        ("back", back_arrow), ("player", player_badge),
    ]
    work += [("flag_%d" % k, make) for k, make in enumerate(FLAGS)]
    for name, make in work:
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(make().png())
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
