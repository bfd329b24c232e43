#!/usr/bin/env python3
"""Draws the pictures of the career screens: the 26 roster portraits and the silhouette, the
badge frames of the draw's rounds, the cup card backgrounds per court with their corner, light
shaft, gold frame and lock overlays, the cup and grand slam trophies, the completion icons, the
page dots, the lock banner and the draw's arrows. RGBA PNGs drawn from signed distances with
the shapes of make_match_art.py.

Usage: tools/make_career_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/menu/career/*.png under RESOURCES_DIR. Only the Python 3 standard library is
used. Pictures the screens tint (corner, light shaft) are drawn in white.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_art import (Picture, box, circle, clip, cut, ellipse, mix, polygon, radial,  # noqa: E402
                            rgb, ring, segment, shifted, star, trophy, union, vertical)

SHADE = (0.0, 0.0, 0.0, 0.28)
WHITE = (1.0, 1.0, 1.0, 1.0)

# ---- portraits -----------------------------------------------------------------------------

# Skin by race (Caucasian, Caucasian 2, Asian, Hispanic, tan, black), light to shadow.
SKIN = [("#F6D2B4", "#D9A883"), ("#EDBE9A", "#C98E6A"), ("#F0CDA2", "#CFA173"),
        ("#D39A6E", "#A8704A"), ("#B98156", "#8C5934"), ("#7A4C2E", "#54321C")]
# Hair colours each race draws from.
HAIR = [["#3B2A1E", "#7A5230", "#C89B52", "#A4532A", "#1E1712"],
        ["#2A1D15", "#5B3A22", "#9B7446", "#1C1410", "#6E6258"],
        ["#111015", "#1D1A1F", "#2B2320", "#111015"],
        ["#1B1410", "#2C1E16", "#3F2A1C", "#1B1410"],
        ["#1A1210", "#2A1B12", "#3A271A"],
        ["#0E0B0A", "#1A1311", "#0E0B0A"]]
RACES = [3, 3, 1, 3, 2, 3, 5, 2, 0, 2, 1, 3, 0, 1, 2, 3, 2, 2, 4, 2, 3, 2, 2, 3, 2, 1]
STYLES = ["crop", "side", "curly", "spiky", "long", "buzz", "bun", "quiff", "afro", "band",
          "wavy", "bald"]
SHIRTS = ["#E63946", "#1D7CF2", "#2A9D8F", "#F4A261", "#8E44AD", "#F1C40F", "#16A085",
          "#D35400", "#2C3E50", "#C0392B", "#27AE60", "#2980B9", "#E67E22"]
BACKS = [("#5AB0F0", "#1E5AA8"), ("#FFB36B", "#C2542A"), ("#7FD88A", "#2E7D3A"),
         ("#B59CF0", "#5B3FA8"), ("#7FE0E0", "#20858F"), ("#F59AB0", "#A83A5B")]


def portrait(index):
    """A head and shoulders in a round plate; every roster index its own face."""
    size = 192
    pic = Picture(size, size)
    rnd = random.Random(1000 + index * 7919)
    race = RACES[index]
    c = size / 2.0
    light, dark = SKIN[race]
    skin_l, skin_d = rgb(light), rgb(dark)
    tweak = rnd.uniform(-0.05, 0.05)
    skin_l = mix(skin_l, (1, 1, 1, 1) if tweak > 0 else (0, 0, 0, 1), abs(tweak))
    hair = rgb(rnd.choice(HAIR[race]))
    hair_hi = mix(hair, (1, 1, 1, 1), 0.18)
    style = STYLES[(index * 5 + 3) % len(STYLES)]
    shirt = rgb(SHIRTS[(index * 3) % len(SHIRTS)])
    b0, b1 = BACKS[(index + index // 12) % len(BACKS)]

    plate = circle(c, c, c - 2)
    pic.paint(plate, radial(rgb(b0), rgb(b1), c - 30, c - 40, c * 1.5))
    # Court lines behind the player, faint.
    pic.paint(clip(union(segment(0, 150, size, 118, 1.5), segment(40, 0, 70, size, 1.5)), plate),
              (1, 1, 1, 0.18))

    head_w = rnd.uniform(38, 44)
    head_h = rnd.uniform(48, 54)
    hx, hy = c, 84 + rnd.uniform(-3, 3)
    jaw = rnd.uniform(0.80, 0.92)

    def face_shape(x, y):
        # An egg: narrower at the chin.
        dy = (y - hy) / head_h
        w = head_w * (1.0 - (1.0 - jaw) * max(0.0, dy) * 1.4)
        return (math.hypot((x - hx) / w, dy) - 1.0) * min(w, head_h)

    body = clip(union(ellipse(c, 184, 82, 46), box(c, 186, 76, 30, 20)), plate)
    neck = box(c, 138, 17, 14, 6)
    # Long hair falls behind the shoulders first.
    if style == "long":
        pic.paint(clip(box(c, 118, head_w + 8, 46, 24), plate), hair)
    if style == "bun":
        pic.paint(circle(hx, hy - head_h - 6, 16), hair)
    if style == "afro":
        pic.paint(union(circle(hx, hy - 22, head_w + 18), circle(hx - 26, hy - 4, 26),
                        circle(hx + 26, hy - 4, 26)), hair)
    pic.paint(body, vertical(shirt, mix(shirt, (0, 0, 0, 1), 0.35), 138, size))
    # Collar and a stripe on the shirt.
    pic.paint(clip(polygon([(c - 22, 140), (c + 22, 140), (c, 168)]), body), (1, 1, 1, 0.9))
    pic.paint(clip(polygon([(c - 14, 140), (c + 14, 140), (c, 158)]), body), skin_d)
    pic.paint(clip(box(c, 178, 90, 3), body), (1, 1, 1, 0.55))
    pic.paint(neck, skin_d)
    # Ears, then the face with a shade on its right side.
    for side in (-1, 1):
        pic.paint(ellipse(hx + side * head_w * 0.98, hy + 4, 8, 12), skin_d)
        pic.paint(ellipse(hx + side * head_w * 0.98, hy + 4, 4, 7), mix(skin_d, (0, 0, 0, 1), 0.15))
    pic.paint(face_shape, lambda x, y: mix(skin_l, skin_d, max(0.0, (x - hx) / head_w) * 0.55
                                           + max(0.0, (y - hy) / head_h) * 0.25))

    top = hy - head_h
    hair_fill = vertical(hair_hi, hair, top - 10, hy)
    cap_shape = clip(ellipse(hx, hy - 6, head_w + 3, head_h + 2), lambda x, y: y - (hy - 20))
    if style == "crop":
        pic.paint(clip(ellipse(hx, hy - 8, head_w + 3, head_h + 1), lambda x, y: y - (hy - 24)), hair_fill)
    elif style == "side":
        pic.paint(cap_shape, hair_fill)
        pic.paint(ellipse(hx - 14, top + 14, 30, 14, -0.25), hair_fill)
        pic.paint(segment(hx - 6, top + 6, hx + 12, top + 22, 1.6), (0, 0, 0, 0.35))
    elif style == "curly":
        for k in range(11):
            a = math.pi + k * math.pi / 10
            pic.paint(circle(hx + math.cos(a) * (head_w - 4), hy - 10 + math.sin(a) * (head_h - 6), 12),
                      hair_fill)
        pic.paint(ellipse(hx, top + 14, head_w - 6, 16), hair_fill)
    elif style == "spiky":
        pts = []
        for k in range(9):
            t = k / 8.0
            x = hx - head_w - 2 + t * (2 * head_w + 4)
            pts.append((x, hy - 18))
            pts.append((x + head_w / 8, top - 14 - 6 * math.sin(t * math.pi)))
        pts.append((hx + head_w + 2, hy - 18))
        pic.paint(union(polygon(pts), cap_shape), hair_fill)
    elif style == "long":
        pic.paint(cap_shape, hair_fill)
        for side in (-1, 1):
            pic.paint(box(hx + side * (head_w - 2), hy + 16, 9, 36, 8), hair_fill)
    elif style == "buzz":
        pic.paint(clip(ellipse(hx, hy - 4, head_w + 1, head_h), lambda x, y: y - (hy - 26)),
                  mix(hair, skin_d, 0.45))
    elif style == "bun":
        pic.paint(cap_shape, hair_fill)
    elif style == "quiff":
        pic.paint(cap_shape, hair_fill)
        pic.paint(ellipse(hx + 6, top + 2, 28, 16, 0.2), hair_fill)
    elif style == "afro":
        pic.paint(clip(ellipse(hx, hy - 8, head_w + 4, head_h + 2), lambda x, y: y - (hy - 22)), hair_fill)
    elif style == "band":
        pic.paint(cap_shape, hair_fill)
        band = clip(box(hx, hy - 26, head_w + 6, 6), ellipse(hx, hy, head_w + 3, head_h + 4))
        pic.paint(band, rgb(SHIRTS[(index * 3 + 5) % len(SHIRTS)]))
        pic.paint(clip(box(hx, hy - 26, head_w + 6, 1.5), band), (1, 1, 1, 0.7))
    elif style == "wavy":
        pic.paint(cap_shape, hair_fill)
        for k in range(5):
            pic.paint(circle(hx - head_w + 6 + k * head_w * 0.45, top + 16 + (k % 2) * 4, 13), hair_fill)
    elif style == "bald":
        pic.paint(ellipse(hx - 12, top + 14, 12, 6, -0.3), (1, 1, 1, 0.25))
        for side in (-1, 1):
            pic.paint(ellipse(hx + side * (head_w - 4), hy - 8, 6, 12), mix(hair, skin_d, 0.3))

    # Face: brows, eyes, nose, mouth, maybe a beard.
    eye_y = hy + rnd.uniform(-2, 3)
    eye_dx = head_w * rnd.uniform(0.38, 0.45)
    slant = 0.7 if race == 2 else 1.0
    brow_tilt = rnd.uniform(-3, 2)
    for side in (-1, 1):
        ex = hx + side * eye_dx
        pic.paint(ellipse(ex, eye_y, 7.5, 5.0 * slant), (1, 1, 1, 1))
        pic.paint(circle(ex + 1, eye_y + 0.5, 3.6 * (0.9 if slant < 1 else 1)), rgb("#3A2618"))
        pic.paint(circle(ex + 2, eye_y - 1, 1.2), (1, 1, 1, 0.9))
        pic.paint(segment(ex - 8, eye_y - 10 - side * brow_tilt * 0.3, ex + 8, eye_y - 11 + side * brow_tilt * 0.3,
                          2.4), mix(hair, (0, 0, 0, 1), 0.2))
    nose_y = eye_y + 18
    pic.paint(ellipse(hx + 2, nose_y, 5, 4), mix(skin_d, (0, 0, 0, 1), 0.08))
    smile = rnd.uniform(2, 6)
    mouth_y = nose_y + 14
    mouth = clip(ellipse(hx, mouth_y - smile * 0.6, 12, smile + 2), lambda x, y: (mouth_y - smile * 0.6) - y)
    pic.paint(mouth, rgb("#8C2F2F"))
    pic.paint(clip(mouth, lambda x, y: y - (mouth_y - smile * 0.6 + 2.5)), (1, 1, 1, 0.85))
    beard = index % 4 == 1 or style == "bald"
    if beard:
        chin = clip(face_shape, lambda x, y: (mouth_y - 8) - y)
        pic.paint(cut(chin, ellipse(hx, mouth_y, 14, 7)), mix(hair, skin_d, 0.25))
        pic.paint(mouth, rgb("#8C2F2F"))
    elif index % 5 == 2:
        pic.paint(ellipse(hx, mouth_y - 6, 14, 3.5), mix(hair, skin_d, 0.2))
    # Cheeks.
    for side in (-1, 1):
        pic.paint(ellipse(hx + side * eye_dx * 1.15, eye_y + 16, 7, 4), (0.95, 0.45, 0.45, 0.18))
    # The plate's rim.
    pic.paint(ring(c, c, c - 3, 2.5), (1, 1, 1, 0.35))
    return pic


def silhouette():
    size = 192
    pic = Picture(size, size)
    c = size / 2.0
    plate = circle(c, c, c - 2)
    pic.paint(plate, radial(rgb("#7B8A9E"), rgb("#38455A"), c - 30, c - 40, c * 1.5))
    figure = union(ellipse(c, 84, 40, 50), clip(union(ellipse(c, 184, 82, 46), box(c, 186, 76, 30, 20)), plate),
                   box(c, 138, 17, 14, 6))
    pic.paint(figure, vertical(rgb("#2A3344"), rgb("#1A2030"), 30, size))
    # A question mark on the head.
    q = union(cut(ring(c, 74, 16, 5.5), box(c - 14, 84, 12, 12)), segment(c + 4, 88, c, 100, 5.5))
    pic.paint(q, (1, 1, 1, 0.85))
    pic.paint(circle(c, 114, 6), (1, 1, 1, 0.85))
    pic.paint(ring(c, c, c - 3, 2.5), (1, 1, 1, 0.35))
    return pic


# ---- badge frames --------------------------------------------------------------------------

# One frame per round of the draw: cooler for the early rounds, gold for the final.
BADGES = [("#7FD1FF", "#1F6FB8"), ("#8CF0C0", "#1E8A5A"), ("#D6B0FF", "#6A3FB0"),
          ("#FFC38A", "#C0601E"), ("#F3F6FA", "#8A97A8"), ("#FFE9A0", "#C98A12")]


def badge(number):
    """A round medallion ring: the portrait shows through its middle (radius 90 of 128)."""
    size = 256
    pic = Picture(size, size)
    c = size / 2.0
    hi, lo = rgb(BADGES[number][0]), rgb(BADGES[number][1])
    pic.paint(shifted(ring(c, c, 104, 17), 3, 5), SHADE)
    pic.paint(ring(c, c, 104, 17), vertical(hi, lo, 10, 246))
    pic.paint(ring(c, c, 119, 2), mix(hi, (1, 1, 1, 1), 0.5))
    pic.paint(ring(c, c, 89, 2), mix(lo, (0, 0, 0, 1), 0.35))
    # Studs round the ring; the final's ring carries stars.
    for k in range(12):
        a = k * math.tau / 12 - math.pi / 2
        x, y = c + math.cos(a) * 104, c + math.sin(a) * 104
        if number == 5 and k % 3 == 0:
            pic.paint(star(x, y, 10, 4.2, turn=a), rgb("#FFF6D5"))
        else:
            pic.paint(circle(x, y, 3.2), (1, 1, 1, 0.75))
    return pic


def badge_highlight():
    # The stripe that sweeps over the current round's badge.
    w, h = 256, 64
    pic = Picture(w, h)
    for y in range(h):
        a = 0.55 * math.sin(math.pi * (y + 0.5) / h) ** 2
        for x in range(w):
            pic.px[y * w + x] = [1.0, 1.0, 1.0, a]
    return pic


# ---- cup cards -----------------------------------------------------------------------------

COURTS = [("#4A8FE0", "#1B4E96"), ("#E8874F", "#9C3F1C"), ("#63B654", "#21662A"), ("#5864C8", "#23296E")]


def card_bg(court):
    """A card in its court's colours with the court's lines drawn faint across it."""
    w, h = 320, 400
    pic = Picture(w, h)
    hi, lo = rgb(COURTS[court][0]), rgb(COURTS[court][1])
    shape = box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 26)
    pic.paint(shape, vertical(hi, lo, 0, h))
    lines = (1, 1, 1, 0.16)
    court_lines = union(box(w / 2, h * 0.62, 110, 150, 0), box(w / 2, h * 0.62, 80, 150, 0))
    pic.paint(clip(cut(court_lines, union(box(w / 2, h * 0.62, 107, 147, 0), box(w / 2, h * 0.62, 77, 147))), shape),
              lines)
    pic.paint(clip(segment(30, h * 0.62, w - 30, h * 0.62, 2), shape), lines)
    pic.paint(clip(segment(w / 2, h * 0.42, w / 2, h * 0.82, 1.5), shape), lines)
    if court == 2:
        for k in range(8):
            pic.paint(clip(box(w / 2, 40 + k * 48, w, 12), shape), (1, 1, 1, 0.04))
    # The title band.
    pic.paint(clip(box(w / 2, 40, w, 40), shape), (0, 0, 0, 0.22))
    pic.paint(clip(box(w / 2, 80, w, 1.2), shape), (1, 1, 1, 0.25))
    # Gloss at the top, inner rim.
    pic.paint(clip(ellipse(w * 0.3, -20, w * 0.7, 90), shape), (1, 1, 1, 0.10))
    pic.paint(cut(shape, box(w / 2, h / 2, w / 2 - 7, h / 2 - 7, 23)), (1, 1, 1, 0.30))
    return pic


def card_corner():
    # A folded corner ribbon at the card's top right, white to be tinted.
    s = 96
    pic = Picture(s, s)
    pic.paint(polygon([(0, 0), (s, 0), (s, s)]), (1, 1, 1, 1))
    pic.paint(polygon([(s * 0.35, 0), (s * 0.48, 0), (s, s * 0.52), (s, s * 0.65)]), (0, 0, 0, 0.12))
    return pic


def light_shaft():
    w, h = 128, 256
    pic = Picture(w, h)
    for y in range(h):
        fy = math.sin(math.pi * (y + 0.5) / h) ** 0.8
        for x in range(w):
            fx = max(0.0, 1.0 - abs((x + 0.5) / w - 0.5) * 2.0) ** 1.5
            pic.px[y * w + x] = [1.0, 1.0, 1.0, fx * fy]
    return pic


def gold_frame():
    w, h = 320, 400
    pic = Picture(w, h)
    outer = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 28)
    inner = box(w / 2, h / 2, w / 2 - 14, h / 2 - 14, 18)
    pic.paint(cut(outer, inner), lambda x, y: mix(rgb("#FFF1B8"), rgb("#C98A12"),
                                                   0.5 + 0.5 * math.sin((x + y) / 40.0)))
    pic.paint(cut(box(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 24), box(w / 2, h / 2, w / 2 - 9, h / 2 - 9, 21)),
              (1, 1, 1, 0.6))
    for x, y in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
        pic.paint(star(x, y, 14, 6), rgb("#FFF6D5"))
    return pic


def lock_fg():
    # The locked card's veil: dark with diagonal stripes, rounded like the card.
    w, h = 320, 400
    pic = Picture(w, h)
    shape = box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 26)
    pic.paint(shape, (0.05, 0.07, 0.12, 0.62))

    def stripes(x, y):
        return abs(((x + y) % 48) - 24) - 10
    pic.paint(clip(stripes, shape), (1, 1, 1, 0.05))
    return pic


def padlock(scale=1.0, size=160):
    pic = Picture(size, size)
    s = scale
    c = size / 2.0
    shackle = clip(ring(c, c - 14 * s, 34 * s, 9 * s), lambda x, y: y - (c - 4 * s))
    shackle = union(shackle, box(c - 34 * s, c - 2 * s, 9 * s, 10 * s), box(c + 34 * s, c - 2 * s, 9 * s, 10 * s))
    body = box(c, c + 28 * s, 50 * s, 38 * s, 12 * s)
    pic.paint(shifted(union(shackle, body), 3 * s, 5 * s), SHADE)
    pic.paint(shackle, vertical(rgb("#E8EEF6"), rgb("#8796AA"), c - 50 * s, c + 10 * s))
    pic.paint(body, vertical(rgb("#FFD96A"), rgb("#D08F12"), c - 10 * s, c + 66 * s))
    pic.paint(box(c, c - 2 * s, 46 * s, 4 * s, 2 * s), (1, 1, 1, 0.35))
    keyhole = union(circle(c, c + 22 * s, 9 * s), polygon([(c - 6 * s, c + 26 * s), (c + 6 * s, c + 26 * s),
                                                           (c + 4 * s, c + 46 * s), (c - 4 * s, c + 46 * s)]))
    pic.paint(keyhole, rgb("#5A3A06"))
    return pic


def slam_lock():
    # The grand slam card's lock: a darker veil with chains crossing it and the padlock.
    w, h = 320, 400
    pic = Picture(w, h)
    shape = box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 26)
    pic.paint(shape, (0.04, 0.05, 0.10, 0.70))
    for (ax, ay, bx, by) in ((0, 60, w, h - 60), (w, 60, 0, h - 60)):
        n = 12
        for k in range(n):
            t = (k + 0.5) / n
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            ang = math.atan2(by - ay, bx - ax)
            link = ellipse(x, y, 15, 8, ang if k % 2 == 0 else ang)
            pic.paint(clip(cut(link, ellipse(x, y, 9, 3, ang)), shape),
                      (0.70, 0.75, 0.82, 1.0) if k % 2 == 0 else (0.52, 0.57, 0.64, 1.0))
    return pic


# ---- trophies and icons --------------------------------------------------------------------

SLAM_RIBBONS = [("#1F6FD1", "#FFD23F"), ("#D9652B", "#F4F1E8"), ("#2E8B57", "#7B3FA0"), ("#1B2A6B", "#E63946")]


def cup_trophy():
    pic = Picture(256, 256)
    trophy(pic, 128, 34, 1.0, False)
    return pic


def slam_trophy(k):
    pic = Picture(256, 256)
    main_c, second = rgb(SLAM_RIBBONS[k][0]), rgb(SLAM_RIBBONS[k][1])
    # A ribbon behind the trophy in the slam's colours.
    for side in (-1, 1):
        tail = polygon([(128 + side * 30, 186), (128 + side * 96, 178), (128 + side * 84, 204),
                        (128 + side * 100, 232), (128 + side * 24, 222)])
        pic.paint(shifted(tail, 2, 4), SHADE)
        pic.paint(tail, main_c)
        pic.paint(clip(box(128 + side * 62, 206, 60, 3), tail), second)
    trophy(pic, 128, 40, 0.86, True)
    pic.paint(box(128, 211, 40, 10, 4), main_c)
    pic.paint(box(128, 211, 40, 3, 1), second)
    return pic


def tennis_ball(pic, cx, cy, r):
    pic.paint(shifted(circle(cx, cy, r), r * 0.08, r * 0.14), SHADE)
    pic.paint(circle(cx, cy, r), radial(rgb("#F4FF8E"), rgb("#A4C01C"), cx - r * 0.3, cy - r * 0.35, r * 1.6))
    pic.paint(clip(union(ring(cx - r * 1.2, cy, r * 0.9, r * 0.09), ring(cx + r * 1.2, cy, r * 0.9, r * 0.09)),
                   circle(cx, cy, r * 0.98)), (1, 1, 1, 0.95))


def icon_ball():
    pic = Picture(128, 128)
    tennis_ball(pic, 64, 62, 50)
    return pic


def icon_rematch():
    # Won once: a ball inside a circling arrow, asking for a perfect run.
    pic = Picture(128, 128)
    pic.paint(circle(64, 64, 60), (0.10, 0.15, 0.25, 0.55))
    arc = cut(ring(64, 64, 50, 7), polygon([(64, 64), (128, 20), (128, 0), (90, 0)]))
    head = polygon([(96, 12), (120, 34), (92, 42)])
    pic.paint(shifted(union(arc, head), 2, 3), SHADE)
    pic.paint(union(arc, head), rgb("#FFFFFF"))
    tennis_ball(pic, 64, 64, 30)
    return pic


def icon_done():
    # Won without a loss (or a slam won): a gold medal with a check.
    pic = Picture(128, 128)
    for side in (-1, 1):
        pic.paint(polygon([(64 + side * 8, 70), (64 + side * 40, 70), (64 + side * 30, 124),
                           (64 + side * 18, 112), (64 + side * 6, 124)]), rgb("#E63946") if side < 0 else rgb("#C2332A"))
    pic.paint(shifted(circle(64, 56, 46), 3, 5), SHADE)
    pic.paint(circle(64, 56, 46), radial(rgb("#FFE9A0"), rgb("#C98A12"), 52, 40, 70))
    pic.paint(ring(64, 56, 38, 3), (0.6, 0.38, 0.04, 0.8))
    check = union(segment(44, 58, 58, 72, 7), segment(58, 72, 86, 40, 7))
    pic.paint(shifted(check, 1, 2), (0.55, 0.35, 0.02, 0.8))
    pic.paint(check, (1, 1, 1, 1))
    return pic


def perfect_badge():
    # A perfect run: a gold rosette with three stars, without words so every language reads it.
    s = 160
    pic = Picture(s, s)
    c = s / 2.0
    for k in range(16):
        a = k * math.tau / 16
        pic.paint(circle(c + math.cos(a) * 58, c + math.sin(a) * 58, 18), rgb("#C98A12"))
    pic.paint(shifted(circle(c, c, 62), 2, 4), SHADE)
    pic.paint(circle(c, c, 62), radial(rgb("#FFE9A0"), rgb("#D99A1A"), c - 18, c - 22, 90))
    pic.paint(ring(c, c, 52, 3), (1, 1, 1, 0.7))
    for dx, dy, r in ((-28, 6, 17), (28, 6, 17), (0, -14, 24)):
        pic.paint(shifted(star(c + dx, c + dy, r, r * 0.45), 1, 2), (0.55, 0.35, 0.02, 0.7))
        pic.paint(star(c + dx, c + dy, r, r * 0.45), rgb("#FFFFFF"))
    pic.paint(box(c, c + 36, 30, 6, 3), rgb("#E63946"))
    return pic


def dot(active):
    s = 40 if active else 28
    pic = Picture(s, s)
    c = s / 2.0
    if active:
        pic.paint(circle(c, c, c - 1), (1, 1, 1, 0.25))
        pic.paint(circle(c, c, c - 7), rgb("#FFFFFF"))
        pic.paint(circle(c, c, c - 12), rgb("#F7C531"))
    else:
        pic.paint(ring(c, c, c - 5, 2.5), (1, 1, 1, 0.85))
        pic.paint(circle(c, c, c - 9), (1, 1, 1, 0.25))
    return pic


def banner():
    # The lock banner: a dark ribbon with folded ends, a padlock at the left.
    w, h = 720, 96
    pic = Picture(w, h)
    for side in (-1, 1):
        end = polygon([(w / 2 + side * 300, 22), (w / 2 + side * 358, 22), (w / 2 + side * 336, 52),
                       (w / 2 + side * 358, 82), (w / 2 + side * 300, 82)])
        pic.paint(end, rgb("#0B1A33"))
    band = box(w / 2, 46, 318, 34, 8)
    pic.paint(shifted(band, 0, 5), SHADE)
    pic.paint(band, vertical(rgb("#23406E"), rgb("#112647"), 12, 80))
    pic.paint(cut(band, box(w / 2, 46, 312, 28, 5)), rgb("#F7C531"))
    return pic


def arrow(direction):
    s = 112
    pic = Picture(s, s)
    c = s / 2.0
    pic.paint(shifted(circle(c, c, 48), 2, 4), SHADE)
    pic.paint(circle(c, c, 48), vertical(rgb("#FFFFFF"), rgb("#D9E2EE"), 8, 104))
    d = direction
    chevron = union(segment(c - d * 10, c - 20, c + d * 12, c, 8), segment(c + d * 12, c, c - d * 10, c + 20, 8))
    pic.paint(chevron, rgb("#1B3A66"))
    return pic


def round_link():
    # The line between two badges of the draw.
    w, h = 96, 16
    pic = Picture(w, h)
    for k in range(4):
        pic.paint(circle(12 + k * 24, h / 2, 4), (1, 1, 1, 0.8))
    return pic


# ---- main ----------------------------------------------------------------------------------

def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    out = os.path.join(root, "sprites", "menu", "career")
    os.makedirs(out, exist_ok=True)
    work = [("portrait_%02d" % k, (lambda k=k: portrait(k))) for k in range(26)]
    work += [("portrait_silhouette", silhouette)]
    work += [("badge_%d" % k, (lambda k=k: badge(k))) for k in range(6)]
    work += [("badge_light", badge_highlight)]
    work += [("card_bg_%d" % k, (lambda k=k: card_bg(k))) for k in range(4)]
    work += [("card_corner", card_corner), ("light_shaft", light_shaft), ("gold_frame", gold_frame),
             ("lock_fg", lock_fg), ("lock_icon", lambda: padlock(1.0, 160)), ("slam_lock", slam_lock),
             ("trophy_cup", cup_trophy)]
    work += [("trophy_slam_%d" % k, (lambda k=k: slam_trophy(k))) for k in range(4)]
    work += [("icon_ball", icon_ball), ("icon_rematch", icon_rematch), ("icon_done", icon_done),
             ("perfect_badge", perfect_badge),
             ("dot_active", lambda: dot(True)), ("dot_inactive", lambda: dot(False)),
             ("lock_banner", banner), ("arrow_left", lambda: arrow(-1)), ("arrow_right", lambda: arrow(1)),
             ("round_link", round_link)]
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
