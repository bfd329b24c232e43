#!/usr/bin/env python3
"""Draws the pictures of the profile screens: the 32 selectable faces of character creation
(the 26 faces of the roster players, then six more, each with the skin tone of its race), the
rating window's stars and heart and the walkthrough's arrow.
RGBA PNGs drawn from signed distances (the shapes and the PNG writer of make_match_art.py).

Usage: tools/make_profile_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/menu/profile/*.png under RESOURCES_DIR. Only the Python 3 standard library is
used. Faces are drawn big and simple (a round portrait, strong hair shapes, dark eyes) so they
read at thumbnail size on a phone.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_art import (Picture, box, circle, clip, cut, ellipse, mix, polygon,  # noqa: E402
                            radial, rgb, segment, star, union, vertical)

SIZE = 256

# Race of every face: the roster's races by roster index, then the six extra faces.
ROSTER_RACES = [3, 3, 1, 3, 2, 3, 5, 2, 0, 2, 1, 3, 0, 1, 2, 3, 2, 2, 4, 2, 3, 2, 2, 3, 2, 1]
EXTRA_RACES = [0, 5, 2, 1, 5, 3]
RACES = ROSTER_RACES + EXTRA_RACES

# Skin by race: caucasian, caucasian 2, asian, hispanic, tan, black.
SKIN = [rgb("#F6D2B8"), rgb("#E9B896"), rgb("#F1CFA2"), rgb("#C98F66"), rgb("#B07A52"),
        rgb("#70452C")]
HAIR_BY_RACE = [
    [rgb("#E8C66A"), rgb("#8A5A2E"), rgb("#B5542A"), rgb("#4A3222")],
    [rgb("#5A3A22"), rgb("#2E2018"), rgb("#C9A25A"), rgb("#7A4A26")],
    [rgb("#1C1A1E"), rgb("#2A2226"), rgb("#3A2A22")],
    [rgb("#2A1C14"), rgb("#3E2A1C"), rgb("#1A1412")],
    [rgb("#2A1C14"), rgb("#4A3020")],
    [rgb("#141012"), rgb("#231A16")],
]
BACKDROPS = [rgb("#2F6FD6"), rgb("#18A078"), rgb("#D0562E"), rgb("#7A4BD0"), rgb("#C93A5A"),
             rgb("#1E8FB8"), rgb("#D99A1E"), rgb("#4A5A78")]
SHIRTS = [rgb("#FFFFFF"), rgb("#F7C531"), rgb("#1B2A4A"), rgb("#E23A3A"), rgb("#2FB56A"),
          rgb("#3A8AF0")]
STYLES = ["short", "buzz", "curly", "long", "bun", "spiky", "cap", "headband", "bald", "side"]


def darker(c, k):
    return (c[0] * k, c[1] * k, c[2] * k, c[3])


def face(index):
    race = RACES[index]
    pic = Picture(SIZE, SIZE)
    c = SIZE / 2.0
    skin = SKIN[race]
    shade = darker(skin, 0.82)
    hairs = HAIR_BY_RACE[race]
    hair = hairs[(index * 7 + 3) % len(hairs)]
    style = STYLES[(index * 3 + race) % len(STYLES)]
    back = BACKDROPS[index % len(BACKDROPS)]
    shirt = SHIRTS[(index * 5 + 1) % len(SHIRTS)]
    disc = circle(c, c, c - 4)

    # Backdrop disc with a light from above, a white rim.
    pic.paint(circle(c, c, c - 1), rgb("#FFFFFF"))
    pic.paint(disc, radial(mix(back, rgb("#FFFFFF"), 0.35), darker(back, 0.7), c, c * 0.6, c * 1.3))

    # Shoulders and shirt, clipped to the disc.
    shoulders = clip(ellipse(c, SIZE + 18, 108, 92), disc)
    pic.paint(shoulders, vertical(shirt, darker(shirt, 0.8), 170, SIZE))
    collar = clip(polygon([(c - 34, 176), (c + 34, 176), (c, 214)]), disc)
    pic.paint(collar, darker(shirt, 0.7))
    # Neck.
    pic.paint(box(c, 180, 22, 26, 10), shade, box=(c - 30, 150, c + 30, 210))
    pic.paint(polygon([(c - 22, 196), (c + 22, 196), (c, 212)]), shade)

    long_hair = style == "long"
    if long_hair:
        pic.paint(clip(box(c, 150, 62, 62, 40), disc), darker(hair, 0.85))

    # Ears and head.
    for side in (-1, 1):
        pic.paint(ellipse(c + side * 58, 122, 11, 17), shade)
        pic.paint(ellipse(c + side * 58, 122, 6, 10), darker(skin, 0.7))
    jaw = 1.0 + 0.06 * ((index * 11) % 3)
    head = ellipse(c, 112, 56, 66 * jaw)
    pic.paint(head, radial(mix(skin, rgb("#FFFFFF"), 0.12), shade, c - 12, 96, 90))

    # Hair on top of the head.
    top = clip(ellipse(c, 92, 62, 56), lambda x, y: y - 92)
    if style == "short":
        pic.paint(union(top, ellipse(c - 18, 66, 40, 22)), hair)
    elif style == "buzz":
        pic.paint(clip(ellipse(c, 96, 58, 58), lambda x, y: y - 84), mix(hair, skin, 0.35))
    elif style == "curly":
        curls = [circle(c + dx, 62 + dy, 18) for dx, dy in
                 [(-44, 22), (-30, 4), (-10, -4), (12, -4), (32, 4), (46, 22), (-50, 42), (50, 42)]]
        pic.paint(union(*curls), hair)
        pic.paint(circle(c - 10, 56, 6), darker(hair, 1.35))
    elif style == "long":
        pic.paint(union(top, ellipse(c + 14, 66, 44, 22)), hair)
    elif style == "bun":
        pic.paint(circle(c, 38, 20), hair)
        pic.paint(top, hair)
    elif style == "spiky":
        spikes = polygon([(c - 60, 96), (c - 54, 48), (c - 36, 64), (c - 26, 30), (c - 8, 56),
                          (c + 6, 24), (c + 18, 54), (c + 36, 32), (c + 40, 62), (c + 60, 52),
                          (c + 60, 96)])
        pic.paint(clip(spikes, lambda x, y: y - 98), hair)
    elif style == "cap":
        cap_colour = SHIRTS[(index + 2) % len(SHIRTS)]
        pic.paint(clip(ellipse(c, 90, 62, 52), lambda x, y: y - 88), cap_colour)
        pic.paint(ellipse(c + 30, 90, 52, 10, -0.08), darker(cap_colour, 0.75))
        pic.paint(circle(c, 42, 6), darker(cap_colour, 0.75))
    elif style == "headband":
        pic.paint(top, hair)
        pic.paint(clip(box(c, 80, 64, 9), ellipse(c, 112, 60, 70)), rgb("#FFFFFF"))
        pic.paint(clip(box(c, 80, 64, 3), ellipse(c, 112, 60, 70)), rgb("#E23A3A"))
    elif style == "bald":
        pic.paint(ellipse(c - 18, 66, 14, 8, -0.4), (1.0, 1.0, 1.0, 0.35))
    elif style == "side":
        pic.paint(union(top, ellipse(c + 20, 64, 46, 18, 0.25)), hair)
        pic.paint(segment(c - 44, 70, c - 10, 56, 3), darker(hair, 1.3))

    # Brows, eyes, nose, mouth.
    ink = rgb("#2A1A14")
    brow = darker(hair, 0.9) if style not in ("bald", "buzz") else darker(skin, 0.55)
    for side in (-1, 1):
        ex = c + side * 22
        pic.paint(segment(ex - 12, 100 - (2 if side < 0 else 0), ex + 12, 98, 3.6), brow)
        pic.paint(ellipse(ex, 116, 11, 8), rgb("#FFFFFF"))
        pic.paint(circle(ex + 1, 117, 6), ink)
        pic.paint(circle(ex + 3, 114.5, 2), rgb("#FFFFFF"))
    pic.paint(polygon([(c, 118), (c - 8, 140), (c + 6, 142)]), darker(skin, 0.75))
    smile = clip(ring_arc(c, 140, 20, 3.2), lambda x, y: 150 - y)
    pic.paint(smile, rgb("#8A3A2E"))
    if index % 4 == 2 and race != 2:
        beard = clip(ellipse(c, 150, 52, 40), lambda x, y: 138 - y)
        pic.paint(cut(beard, ellipse(c, 152, 16, 7)), (hair[0], hair[1], hair[2], 0.8))
    # Cheeks.
    for side in (-1, 1):
        pic.paint(circle(c + side * 36, 138, 8), (0.95, 0.45, 0.40, 0.18))
    return pic


def ring_arc(cx, cy, r, half):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half


def star_picture(on):
    pic = Picture(128, 128)
    shape = star(64, 68, 58, 26)
    if on:
        pic.paint(star(64, 72, 58, 26), (0.45, 0.25, 0.0, 0.35))
        pic.paint(shape, vertical(rgb("#FFE9A0"), rgb("#F2A516"), 10, 120))
        pic.paint(star(64, 62, 30, 13), (1.0, 1.0, 1.0, 0.25))
    else:
        pic.paint(shape, rgb("#C9D3E6"))
        pic.paint(star(64, 68, 46, 20), rgb("#E8EDF6"))
    return pic


def heart_picture():
    pic = Picture(160, 160)
    heart = union(circle(54, 60, 34), circle(106, 60, 34),
                  polygon([(23, 72), (137, 72), (80, 138)]))
    pic.paint(heart, vertical(rgb("#FF7A8A"), rgb("#D9304A"), 20, 140))
    pic.paint(ellipse(52, 50, 14, 9, -0.6), (1.0, 1.0, 1.0, 0.45))
    return pic


def arrow_picture():
    pic = Picture(128, 160)
    shape = union(box(64, 50, 20, 44, 8), polygon([(14, 84), (114, 84), (64, 150)]))
    pic.paint(shape, vertical(rgb("#FFE9A0"), rgb("#F7C531"), 0, 150))
    return pic


def main():
    out_dir = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "resources",
                           "sprites", "menu", "profile")
    os.makedirs(out_dir, exist_ok=True)
    pictures = {"avatar_%02d" % k: face(k) for k in range(len(RACES))}
    pictures.update({"star_on": star_picture(True), "star_off": star_picture(False),
                     "heart": heart_picture(), "arrow": arrow_picture()})
    for name, pic in pictures.items():
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(pic.png())
    print("wrote %d pictures to %s" % (len(pictures), out_dir))


if __name__ == "__main__":
    main()
