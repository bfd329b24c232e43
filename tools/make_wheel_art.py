#!/usr/bin/env python3
"""Draws the pictures of the lucky wheel, the daily reward calendar and the deals screen:
the wheel with its sixteen segments, rim and pegs, the pointer, the rays behind it and the
won segment's highlight; the day tiles' prize icons (coins, the Precision frame, the Sonic
strings and dampener), the claimed tick and the claim burst; the deal cards' icons (the
free bottle and one for every bonus), the no-video mark and the info button.

Usage: tools/make_wheel_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/menu/wheel/*.png under RESOURCES_DIR, drawn from signed distances with the
shapes and the PNG writer of make_match_art.py (Python 3 standard library only).

The wheel: segment k is centred k x 22.5 degrees clockwise of the top (where the pointer
stands), so the game turns the wheel clockwise and stops segment k under the pointer. Its
prize labels are the game's own text, laid over the picture.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_art import (GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, Picture, box, circle, clip,  # noqa: E402
                            cut, embossed, mix, polygon, radial, rgb, ring, segment, shifted,
                            smoothstep, star, union, vertical)

SEGMENTS = 16
STEP = math.tau / SEGMENTS
# Four colours round the wheel; segment 0, the jackpot, is purple.
SEGMENT_COLOURS = [rgb("#2F6FDE"), rgb("#D2397E"), rgb("#12A38E"), rgb("#E8672A")]
JACKPOT = rgb("#6B3FD0")
SHADE = (0.0, 0.0, 0.0, 0.28)


def segment_colour(k):
    return JACKPOT if k == 0 else SEGMENT_COLOURS[k % 4]


def clockwise_from_top(dx, dy):
    """Angle of an offset (y down) measured clockwise from straight up, 0 .. tau."""
    return math.atan2(dx, -dy) % math.tau


# ---- the wheel ---------------------------------------------------------------------------

def wheel():
    size = 720
    c = size / 2.0
    pic = Picture(size, size)
    r_rim = c - 6
    r_face = r_rim - 30
    # The rim: a gold band with a darker edge.
    pic.paint(shifted(circle(c, c, r_rim), 0, 6), SHADE)
    pic.paint(circle(c, c, r_rim), radial(GOLD_LIGHT, GOLD_DARK, c - 180, c - 220, size * 0.95))
    pic.paint(ring(c, c, r_rim - 1.5, 2.5), GOLD_DEEP)
    pic.paint(ring(c, c, r_face + 2, 3.5), GOLD_DEEP)

    # The face: one pass over the disc, each pixel coloured by its segment, lit from the
    # centre, with a thin light seam on every border.
    def face(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        a = clockwise_from_top(dx, dy)
        k = int(((a + STEP / 2) % math.tau) // STEP)
        col = segment_colour(k)
        # Lighter towards the hub, a soft shadow towards the rim.
        t = r / r_face
        col = mix(mix(col, (1, 1, 1, 1), 0.18 * (1 - t)), (0, 0, 0, 1), 0.22 * smoothstep(0.72, 1.0, t))
        off = (a + STEP / 2) % STEP - STEP / 2
        border = abs(math.sin(STEP / 2 - abs(off))) * r  # pixels to the nearest border
        seam = max(0.0, min(1.0, 2.2 - border))
        return mix(col, rgb("#FFF4D6"), seam * 0.9)
    pic.paint(circle(c, c, r_face), face)

    # Pegs on the rim at every border, gold studs with a highlight.
    for k in range(SEGMENTS):
        a = k * STEP + STEP / 2
        px, py = c + math.sin(a) * (r_face + 15), c - math.cos(a) * (r_face + 15)
        pic.paint(circle(px + 1.5, py + 2.5, 9), (0.35, 0.2, 0.0, 0.6))
        pic.paint(circle(px, py, 9), radial(rgb("#FFFBEA"), GOLD, px - 3, py - 3, 10))

    # The hub.
    pic.paint(shifted(circle(c, c, 62), 0, 4), SHADE)
    pic.paint(circle(c, c, 62), radial(GOLD_LIGHT, GOLD_DARK, c - 20, c - 26, 90))
    pic.paint(ring(c, c, 50, 3), GOLD_DEEP)
    pic.paint(circle(c, c, 44), radial(rgb("#3D7BEA"), rgb("#173E8C"), c - 12, c - 14, 60))
    embossed(pic, star(c, c + 2, 30, 12.5), rgb("#FFD54A"), depth=2.0, box_=(c - 40, c - 40, c + 40, c + 40))
    return pic


def pointer():
    # Points down at the wheel; held at its top, where it pivots.
    w, h = 112, 150
    pic = Picture(w, h)
    cx = w / 2
    body = union(circle(cx, 46, 40), polygon([(cx - 34, 66), (cx + 34, 66), (cx, 144)]))
    pic.paint(shifted(body, 2, 5), SHADE)
    pic.paint(body, radial(GOLD_LIGHT, GOLD_DARK, cx - 14, 30, 120))
    inner = union(circle(cx, 46, 30), polygon([(cx - 24, 66), (cx + 24, 66), (cx, 128)]))
    pic.paint(inner, vertical(rgb("#FF6A5C"), rgb("#B3201A"), 16, 128))
    pic.paint(circle(cx, 46, 13), radial(rgb("#FFFBEA"), GOLD, cx - 4, 42, 16))
    pic.paint(ellipse_shine(cx - 12, 30, 9, 5), (1, 1, 1, 0.45))
    return pic


def ellipse_shine(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def rays():
    # Sun rays behind the wheel, white so the screen tints them; soft towards the ends.
    size = 512
    c = size / 2.0
    pic = Picture(size, size)
    count = 18
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy) / c
            if r > 1.0:
                continue
            a = math.atan2(dy, dx) * count / 2
            band = 0.5 + 0.5 * math.cos(a * 2)
            alpha = smoothstep(0.35, 0.65, band) * (1 - smoothstep(0.55, 1.0, r)) * smoothstep(0.1, 0.3, r)
            pic.px[y * size + x] = [1.0, 1.0, 1.0, alpha * 0.9]
    return pic


def highlight():
    # The won segment: a glowing wedge pointing at the hub, laid over the top segment.
    w, h = 220, 340
    pic = Picture(w, h)
    cx = w / 2
    apex_y = h + 20  # the hub lies below the picture
    half = STEP / 2

    def wedge(x, y):
        dx, dy = x - cx, y - apex_y
        r = math.hypot(dx, dy)
        a = abs(math.atan2(dx, -dy))
        side = (a - half) * r
        return max(side, r - (apex_y - 6), (apex_y - 300) - r)

    pic.paint(lambda x, y: wedge(x, y) - 6, (1.0, 0.95, 0.7, 0.35), soft=10)
    pic.paint(cut(lambda x, y: wedge(x, y) + 1, lambda x, y: wedge(x, y) + 8), (1.0, 0.97, 0.82, 1.0))
    pic.paint(lambda x, y: wedge(x, y) + 8, (1.0, 1.0, 1.0, 0.22))
    return pic


# ---- day tiles ---------------------------------------------------------------------------

def coin(pic, cx, cy, r):
    pic.paint(circle(cx + 1.5, cy + 3, r), (0.35, 0.2, 0.0, 0.5))
    pic.paint(circle(cx, cy, r), radial(GOLD_LIGHT, GOLD_DARK, cx - r * 0.4, cy - r * 0.5, r * 1.7))
    pic.paint(ring(cx, cy, r * 0.72, r * 0.07), (0.72, 0.46, 0.05, 0.9))
    # A dollar sign: an S of two arcs and a bar.
    s = r / 40.0
    pic.paint(segment(cx, cy - 24 * s, cx, cy + 24 * s, 3.2 * s), (0.62, 0.38, 0.02, 1))
    pic.paint(clip(ring(cx, cy - 9 * s, 10 * s, 3.4 * s), lambda x, y: -(cx + 2 * s - x) if y > cy - 9 * s else -1),
              (0.62, 0.38, 0.02, 1))
    pic.paint(clip(ring(cx, cy + 9 * s, 10 * s, 3.4 * s), lambda x, y: -(x - cx + 2 * s) if y < cy + 9 * s else -1),
              (0.62, 0.38, 0.02, 1))


def coins():
    pic = Picture(160, 160)
    coin(pic, 58, 96, 40)
    coin(pic, 106, 100, 36)
    coin(pic, 82, 58, 42)
    return pic


def racket(pic, cx, cy, s, frame, string_col):
    # A racket leaning right: head, throat and grip.
    head = lambda x, y: (math.hypot((x - cx) / (30 * s), (y - cy) / (40 * s)) - 1.0) * 30 * s
    pic.paint(shifted(union(head, segment(cx, cy + 40 * s, cx, cy + 96 * s, 7 * s)), 2, 3), SHADE)
    pic.paint(segment(cx, cy + 40 * s, cx, cy + 72 * s, 5 * s), frame)
    pic.paint(segment(cx, cy + 70 * s, cx, cy + 96 * s, 7.5 * s), rgb("#2B2F3A"))
    pic.paint(lambda x, y: head(x, y), frame)
    inner = lambda x, y: head(x, y) + 6 * s
    pic.paint(inner, (1, 1, 1, 0.12))
    for k in range(-4, 5):
        pic.paint(clip(segment(cx + k * 6 * s, cy - 50 * s, cx + k * 6 * s, cy + 50 * s, 1.1 * s), inner), string_col)
        pic.paint(clip(segment(cx - 40 * s, cy + k * 8 * s, cx + 40 * s, cy + k * 8 * s, 1.1 * s), inner), string_col)


def frame_icon():
    pic = Picture(160, 160)
    racket(pic, 80, 58, 1.05, rgb("#1E88E5"), (1, 1, 1, 0.8))
    return pic


def sonic_icon():
    # The Sonic strings on a racket, with the dampener at its throat and a spark.
    pic = Picture(160, 160)
    racket(pic, 70, 58, 1.0, rgb("#39424E"), rgb("#FFD23F"))
    pic.paint(box(70, 104, 12, 7, 5), rgb("#FF4E8A"))
    embossed(pic, star(124, 44, 22, 9, 4, 0.0), rgb("#FFE066"), depth=1.5, box_=(96, 16, 152, 72))
    return pic


def tick():
    pic = Picture(128, 128)
    pic.paint(shifted(circle(64, 64, 52), 0, 4), SHADE)
    pic.paint(circle(64, 64, 52), vertical(rgb("#4CD97B"), rgb("#1E9E4A"), 12, 116))
    mark = union(segment(38, 66, 56, 84, 8), segment(56, 84, 92, 44, 8))
    pic.paint(mark, (1, 1, 1, 1))
    return pic


def burst():
    # The claim flourish: a ring of short rays round the tile, white (tinted by the game).
    size = 256
    c = size / 2.0
    pic = Picture(size, size)
    for k in range(16):
        a = k * math.tau / 16
        r0, r1 = 70 + (k % 2) * 10, 118 - (k % 2) * 12
        pic.paint(segment(c + math.cos(a) * r0, c + math.sin(a) * r0, c + math.cos(a) * r1, c + math.sin(a) * r1,
                          5 if k % 2 == 0 else 3.5), (1, 1, 1, 0.95))
    for k in range(8):
        a = (k + 0.5) * math.tau / 8
        embossed(pic, star(c + math.cos(a) * 100, c + math.sin(a) * 100, 9, 3.5, 4, a),
                 (1, 1, 1, 1), depth=0.0)
    return pic


# ---- deal cards --------------------------------------------------------------------------

def bottle(pic, cx, cy, s, drink=("#4FD2FF", "#1586D6"), label="#143A6B"):
    body = box(cx, cy + 20 * s, 34 * s, 48 * s, 18 * s)
    neck = box(cx, cy - 36 * s, 18 * s, 11 * s, 5 * s)
    cap = box(cx, cy - 52 * s, 22 * s, 10 * s, 5 * s)
    pic.paint(shifted(union(body, neck, cap), 3, 5), SHADE)
    pic.paint(cap, vertical(rgb("#FF6B5E"), rgb("#C2332A"), cy - 62 * s, cy - 42 * s))
    pic.paint(neck, vertical(rgb("#F4FBFF"), rgb("#BFD6E6"), cy - 47 * s, cy - 25 * s))
    pic.paint(body, lambda x, y: mix(rgb("#F8FDFF"), rgb("#B9D3E8"), abs(x - cx + 10 * s) / (40 * s)))
    pic.paint(clip(body, lambda x, y: cy - y), vertical(rgb(drink[0]), rgb(drink[1]), cy, cy + 68 * s))
    pic.paint(box(cx, cy + 24 * s, 34 * s, 18 * s), rgb(label))
    bolt = polygon([(cx + 5 * s, cy + 8 * s), (cx - 12 * s, cy + 28 * s), (cx - 2 * s, cy + 28 * s),
                    (cx - 7 * s, cy + 42 * s), (cx + 12 * s, cy + 21 * s), (cx + 2 * s, cy + 21 * s)])
    pic.paint(bolt, rgb("#FFD23F"))
    pic.paint(box(cx - 18 * s, cy + 20 * s, 4 * s, 38 * s, 4 * s), (1, 1, 1, 0.45))


def deal_one_shot():
    pic = Picture(200, 200)
    pic.paint(circle(100, 104, 88), (1.0, 0.85, 0.3, 0.18), soft=18)
    bottle(pic, 100, 96, 1.25)
    return pic


def deal_energy_soak():
    pic = Picture(200, 200)
    bottle(pic, 88, 100, 1.1, drink=("#7CF08E", "#1FA64A"), label="#0F4D2A")
    for (x, y, r) in [(150, 70, 12), (162, 112, 9), (140, 146, 7)]:
        drop = union(circle(x, y, r), polygon([(x - r * 0.8, y - r * 0.5), (x + r * 0.8, y - r * 0.5), (x, y - r * 2.2)]))
        pic.paint(drop, vertical(rgb("#B8FFC4"), rgb("#22B24C"), y - 2.2 * r, y + r))
    return pic


def deal_double_reward():
    pic = Picture(200, 200)
    coin(pic, 72, 112, 44)
    coin(pic, 120, 84, 48)
    x2 = union(segment(128, 142, 150, 170, 6), segment(150, 142, 128, 170, 6))
    two = union(ring(172, 146, 10, 4.5), polygon([(160, 176), (184, 176), (184, 168), (170, 168), (180, 153), (172, 150)]))
    pic.paint(shifted(union(x2, two), 2, 3), SHADE)
    pic.paint(union(x2, two), rgb("#FFFFFF"))
    return pic


def deal_sponsorship():
    # A medal on two ribbons.
    pic = Picture(200, 200)
    for (x0, col) in [(72, "#E84A5F"), (128, "#2F6FDE")]:
        rib = polygon([(x0 - 18, 20), (x0 + 18, 20), (x0 + 10 + (100 - x0) * 0.4, 110), (x0 - 18 + (100 - x0) * 0.4, 110)])
        pic.paint(rib, rgb(col))
    pic.paint(shifted(circle(100, 128, 52), 0, 5), SHADE)
    pic.paint(circle(100, 128, 52), radial(GOLD_LIGHT, GOLD_DARK, 80, 104, 90))
    pic.paint(ring(100, 128, 40, 3), GOLD_DEEP)
    embossed(pic, star(100, 130, 28, 12), rgb("#FFD54A"), depth=2.0, box_=(60, 90, 140, 170))
    return pic


def deal_vip_coach():
    # A crown over a whistle cord.
    pic = Picture(200, 200)
    crown = polygon([(40, 150), (30, 64), (72, 104), (100, 48), (128, 104), (170, 64), (160, 150)])
    band = box(100, 156, 62, 12, 6)
    tips = union(circle(30, 58, 10), circle(100, 42, 11), circle(170, 58, 10))
    shape = union(crown, band, tips)
    pic.paint(shifted(shape, 2, 5), SHADE)
    embossed(pic, shape, radial(rgb("#FFE27A"), rgb("#E0A21E"), 80, 80, 130), depth=2.5, box_=(10, 20, 190, 180))
    for (x, col) in [(62, "#E84A5F"), (100, "#2F6FDE"), (138, "#12A38E")]:
        pic.paint(circle(x, 156, 7), rgb(col))
    return pic


def deal_qp_bonus():
    # A lightning bolt with a plus.
    pic = Picture(200, 200)
    bolt = polygon([(118, 18), (48, 112), (94, 112), (74, 184), (152, 82), (106, 82)])
    pic.paint(shifted(bolt, 3, 5), SHADE)
    pic.paint(bolt, vertical(rgb("#FFE45C"), rgb("#F29A0E"), 18, 184))
    plus = union(box(160, 150, 22, 7, 3), box(160, 150, 7, 22, 3))
    pic.paint(shifted(plus, 2, 3), SHADE)
    pic.paint(plus, rgb("#FFFFFF"))
    return pic


def deal_reduced_timer():
    # A stopwatch with its hand at three.
    pic = Picture(200, 200)
    pic.paint(shifted(circle(100, 112, 70), 0, 5), SHADE)
    pic.paint(box(100, 30, 14, 12, 4), GOLD_DARK)
    pic.paint(segment(148, 58, 160, 46, 7), GOLD_DARK)
    pic.paint(circle(100, 112, 70), radial(GOLD_LIGHT, GOLD_DARK, 80, 90, 120))
    pic.paint(circle(100, 112, 56), radial(rgb("#FFFFFF"), rgb("#DCE6F2"), 90, 100, 80))
    # The three hours left of six, in colour.
    pic.paint(lambda x, y: max(math.hypot(x - 100, y - 112) - 50,
                               -1 if 0 <= clockwise_from_top(x - 100, y - 112) <= math.pi / 2 else 1),
              rgb("#9BE7B4"))
    for k in range(12):
        a = k * math.tau / 12
        pic.paint(segment(100 + math.sin(a) * 44, 112 - math.cos(a) * 44, 100 + math.sin(a) * 50,
                          112 - math.cos(a) * 50, 2.2), rgb("#39424E"))
    pic.paint(segment(100, 112, 100, 74, 4.5), rgb("#39424E"))
    pic.paint(segment(100, 112, 136, 112, 4.5), rgb("#E84A5F"))
    pic.paint(circle(100, 112, 7), rgb("#39424E"))
    return pic


def deal_special_offer():
    # A price tag with a percent sign.
    pic = Picture(200, 200)
    tag = polygon([(44, 64), (96, 24), (176, 24), (176, 176), (96, 176), (44, 136)])
    tag = cut(tag, circle(74, 100, 11))
    pic.paint(shifted(tag, 3, 5), SHADE)
    pic.paint(tag, vertical(rgb("#FF6A8E"), rgb("#D1245A"), 24, 176))
    pct = union(segment(110, 138, 154, 62, 5.5), ring(114, 72, 10, 5), ring(150, 128, 10, 5))
    pic.paint(pct, rgb("#FFFFFF"))
    return pic


def no_video():
    # A play button with a stroke through it: there is nothing to watch.
    pic = Picture(128, 128)
    pic.paint(circle(64, 64, 54), (0.55, 0.6, 0.68, 1))
    pic.paint(polygon([(50, 38), (50, 90), (92, 64)]), (1, 1, 1, 1))
    pic.paint(segment(30, 30, 98, 98, 9), (0.55, 0.6, 0.68, 1))
    pic.paint(segment(30, 30, 98, 98, 5), rgb("#FF5A5A"))
    return pic


def info():
    pic = Picture(96, 96)
    pic.paint(shifted(circle(48, 48, 42), 0, 3), SHADE)
    pic.paint(circle(48, 48, 42), vertical(rgb("#FFFFFF"), rgb("#D6E2F0"), 6, 90))
    pic.paint(circle(48, 28, 7), rgb("#2F6FDE"))
    pic.paint(box(48, 60, 7, 20, 3), rgb("#2F6FDE"))
    return pic


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    out = os.path.join(root, "sprites", "menu", "wheel")
    os.makedirs(out, exist_ok=True)
    work = [
        ("wheel", wheel), ("pointer", pointer), ("rays", rays), ("highlight", highlight),
        ("coins", coins), ("frame", frame_icon), ("sonic", sonic_icon), ("tick", tick), ("burst", burst),
        ("deal_one_shot", deal_one_shot), ("deal_double_reward", deal_double_reward),
        ("deal_sponsorship", deal_sponsorship), ("deal_vip_coach", deal_vip_coach),
        ("deal_qp_bonus", deal_qp_bonus), ("deal_reduced_timer", deal_reduced_timer),
        ("deal_energy_soak", deal_energy_soak), ("deal_special_offer", deal_special_offer),
        ("no_video", no_video), ("info", info),
    ]
    only = set(sys.argv[2:])
    for name, make in work:
        if only and name not in only:
            continue
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(make().png())
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
