#!/usr/bin/env python3
"""Draws the pictures of the quick play and training screens: a small court seen from above
for each of the four surfaces, the difficulty balls and the four skills' icons. RGBA PNGs
drawn from signed distances with the match art's shapes, so edges stay smooth at any size.

Usage: tools/make_quickplay_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/menu/quickplay/*.png under RESOURCES_DIR. Icons are white so the interface
tints them.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_match_art import (Picture, box, circle, cut, mix, polygon, rgb, ring,  # noqa: E402
                            segment, union, vertical)

WHITE = (1.0, 1.0, 1.0, 1.0)
LINE = (0.97, 0.97, 0.95, 1.0)

# Court and run-off colours of the four match courts (hard, clay, grass, second hard).
SURFACES = {
    "surface_hard": ("#2A63B0", "#1F4C8A"),
    "surface_clay": ("#C0603A", "#9C4A2C"),
    "surface_grass": ("#5C9A3E", "#467A32"),
    "surface_hard2": ("#3C6FA8", "#22528A"),
}


def surface(court_hex, runoff_hex):
    """A court seen from above, slightly in perspective, on its run-off: what the player
    picks reads at a glance even at thumbnail size."""
    w, h = 256, 176
    pic = Picture(w, h)
    run = rgb(runoff_hex)
    pic.paint(box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 22), vertical(mix(run, WHITE, 0.12), run, 0, h))
    # Trapezium court: far edge narrower.
    top, bot = 34, h - 26
    def at(u, v):  # u in -1..1 across, v 0 (far) .. 1 (near)
        half = 62 + 34 * v
        return (w / 2 + u * half, top + (bot - top) * v)
    court = rgb(court_hex)
    corners = [at(-1, 0), at(1, 0), at(1, 1), at(-1, 1)]
    pic.paint(polygon(corners), vertical(mix(court, WHITE, 0.08), court, top, bot))
    lw = 1.6
    lines = []
    for v in (0.0, 1.0):
        lines.append(segment(*at(-1, v), *at(1, v), lw))
    for u in (-1.0, 1.0, -0.78, 0.78):
        lines.append(segment(*at(u, 0), *at(u, 1), lw))
    for v in (0.22, 0.78):
        lines.append(segment(*at(-0.78, v), *at(0.78, v), lw))
    lines.append(segment(*at(0, 0.22), *at(0, 0.78), lw))
    pic.paint(union(*lines), LINE)
    # The net across the middle, with its posts.
    l, r = at(-1.08, 0.5), at(1.08, 0.5)
    pic.paint(segment(l[0], l[1] - 3, r[0], r[1] - 3, 2.6), (0.1, 0.1, 0.12, 0.9))
    pic.paint(segment(l[0], l[1] - 5, r[0], r[1] - 5, 1.2), WHITE)
    for p in (l, r):
        pic.paint(segment(p[0], p[1] - 8, p[0], p[1] + 1, 2.2), (0.15, 0.15, 0.17, 1.0))
    return pic


def ball_icon(n):
    """n tennis balls in a row (1 easy … 3 hard)."""
    w, h = 192, 72
    pic = Picture(w, h)
    r = 24
    xs = [w / 2 + (i - (n - 1) / 2) * (2 * r + 8) for i in range(n)]
    for x in xs:
        # The seam: two arcs cut out of the ball.
        seams = union(ring(x - r * 1.35, h / 2, r * 0.95, 2.0), ring(x + r * 1.35, h / 2, r * 0.95, 2.0))
        pic.paint(cut(circle(x, h / 2, r), seams), WHITE)
    return pic


def accuracy():
    pic = Picture(128, 128)
    for k, r in enumerate((52, 36, 20)):
        pic.paint(ring(64, 64, r, 5.5), WHITE)
    pic.paint(circle(64, 64, 8), WHITE)
    # The arrow in the bull.
    pic.paint(segment(64, 64, 104, 24, 4.5), WHITE)
    pic.paint(polygon([(104, 24), (120, 20), (108, 8), (96, 14)]), WHITE)
    return pic


def power():
    pic = Picture(128, 128)
    pic.paint(polygon([(74, 6), (28, 72), (60, 72), (48, 122), (100, 50), (68, 50), (84, 6)]), WHITE)
    return pic


def endurance():
    pic = Picture(128, 128)
    heart = union(circle(44, 50, 28), circle(84, 50, 28),
                  polygon([(18, 60), (110, 60), (64, 112)]))
    pic.paint(heart, WHITE)
    # A pulse line through it, cut in ink so the tint leaves it dark.
    pts = [(10, 66), (40, 66), (50, 46), (62, 86), (72, 56), (80, 66), (118, 66)]
    line = union(*[segment(*pts[i], *pts[i + 1], 4.0) for i in range(len(pts) - 1)])
    pic.paint(line, (0.05, 0.08, 0.16, 1.0))
    return pic


def speed():
    pic = Picture(128, 128)
    for k, y in enumerate((40, 64, 88)):
        pic.paint(segment(10 + 12 * (k % 2), y, 52, y, 5.0), WHITE)
    # Two chevrons pointing forwards.
    for dx in (0, 30):
        pic.paint(polygon([(58 + dx, 24), (84 + dx, 24), (116 + dx * 0.2, 64),
                           (84 + dx, 104), (58 + dx, 104), (90 + dx * 0.2, 64)]), WHITE)
    return pic


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    out = os.path.join(root, "sprites", "menu", "quickplay")
    os.makedirs(out, exist_ok=True)
    work = [(name, (lambda c=c, r=r: surface(c, r))) for name, (c, r) in SURFACES.items()]
    work += [("difficulty_%d" % i, (lambda n=i + 1: ball_icon(n))) for i in range(3)]
    work += [("skill_accuracy", accuracy), ("skill_power", power), ("skill_endurance", endurance),
             ("skill_speed", speed)]
    for name, make in work:
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(make().png())
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
