#!/usr/bin/env python3
"""Draws the pictures of the match interface: the coin's two faces (one texture for the 3D
coin, also cut into the toss buttons' icons), the result icons, the boost bottle, the serve
marker's ball, the panels' gloss, the boost vignette and the soft glows. RGBA PNGs, drawn from
signed distances so every edge is smooth at any size.

Usage: tools/make_match_art.py [RESOURCES_DIR]   (default: resources)

Writes sprites/match/*.png and textures/match/*.png under RESOURCES_DIR. Only the Python 3
standard library is used; a run takes about 20 s. Pictures that the interface tints (gloss,
vignette, glows, the ball) are drawn in white so the tint gives their colour.
"""
import math
import os
import struct
import sys
import zlib


# ---- pictures ----------------------------------------------------------------------------

class Picture:
    """Straight-alpha float pixels, row 0 at the top as PNG stores them."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, sdf, colour, box=None, soft=1.0):
        """Lays colour over the pixels where sdf(x, y) < 0; sdf counts pixels from the top-left
        corner, colour is (r, g, b, a) in 0..1 or a function of (x, y) giving one."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(x1) + 3), min(self.h, int(y1) + 3)
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                cover = 0.5 - d / soft
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                c = colour(cx, cy) if callable(colour) else colour
                a = c[3] * cover
                p = self.px[row + x]
                out_a = a + p[3] * (1.0 - a)
                if out_a <= 0.0:
                    continue
                for k in range(3):
                    p[k] = (c[k] * a + p[k] * p[3] * (1.0 - a)) / out_a
                p[3] = out_a

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes(max(0, min(255, int(round(v * 255.0)))) for v in p)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---- shapes: signed distances in pixels ----------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def box(cx, cy, hw, hh, radius=0.0):
    def sdf(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return sdf


def segment(ax, ay, bx, by, r):
    def sdf(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return sdf


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        k = math.hypot(u / rx, v / ry)
        return (k - 1.0) * min(rx, ry)
    return sdf


def polygon(points):
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            d = min(d, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -d if inside else d
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def clip(shape, keep):
    return lambda x, y: max(shape(x, y), keep(x, y))


def shifted(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# ---- colours -------------------------------------------------------------------------------

def rgb(hex_colour, a=1.0):
    v = int(hex_colour.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, a)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def vertical(c_top, c_bottom, y0, y1):
    return lambda x, y: mix(c_top, c_bottom, (y - y0) / (y1 - y0))


def radial(c_in, c_out, cx, cy, r):
    return lambda x, y: mix(c_in, c_out, math.hypot(x - cx, y - cy) / r)


def smoothstep(e0, e1, v):
    t = max(0.0, min(1.0, (v - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


GOLD_LIGHT, GOLD, GOLD_DARK, GOLD_DEEP = rgb("#FFE9A0"), rgb("#F7C531"), rgb("#C98A12"), rgb("#8A5A06")


def embossed(pic, shape, face, light=(255, 244, 200), dark=(120, 76, 8), depth=3.0, box_=None):
    """A raised shape: its shadow below right, its highlight above left, then the face."""
    pic.paint(shifted(shape, depth, depth), (dark[0] / 255, dark[1] / 255, dark[2] / 255, 0.85), box_)
    pic.paint(shifted(shape, -depth * 0.6, -depth * 0.6),
              (light[0] / 255, light[1] / 255, light[2] / 255, 0.9), box_)
    pic.paint(shape, face, box_)


# ---- the coin ------------------------------------------------------------------------------

def coin_face(pic, ox, size, heads):
    c = ox + size / 2.0
    r = size / 2.0 - 2.0
    area = (ox, 0, ox + size, size)
    pic.paint(circle(c, c - ox, r), radial(GOLD_LIGHT, GOLD_DARK, c - r * 0.35, c - ox - r * 0.45, r * 1.6), area)
    cy = size / 2.0
    pic.paint(ring(c, cy, r * 0.955, r * 0.045), (0.62, 0.40, 0.04, 1.0), area)
    pic.paint(ring(c, cy, r * 0.80, r * 0.018), (0.70, 0.46, 0.06, 0.9), area)
    # A ring of small dots between the rims.
    for i in range(36):
        a = i * math.tau / 36
        pic.paint(circle(c + math.cos(a) * r * 0.875, cy + math.sin(a) * r * 0.875, r * 0.022),
                  (0.72, 0.48, 0.07, 0.9), area)
    face = radial(rgb("#FFE27A"), rgb("#E0A21E"), c - r * 0.2, cy - r * 0.3, r)
    if heads:
        # A crown.
        s = r / 96.0
        base = cy + 28 * s
        crown = polygon([(c - 46 * s, base), (c - 54 * s, cy - 30 * s), (c - 24 * s, cy - 2 * s),
                         (c, cy - 44 * s), (c + 24 * s, cy - 2 * s), (c + 54 * s, cy - 30 * s),
                         (c + 46 * s, base)])
        band = box(c, base + 8 * s, 48 * s, 9 * s, 4 * s)
        tips = union(circle(c - 54 * s, cy - 34 * s, 8 * s), circle(c, cy - 49 * s, 9 * s),
                     circle(c + 54 * s, cy - 34 * s, 8 * s))
        embossed(pic, union(crown, band, tips), face, box_=area)
        for dx in (-26, 0, 26):
            pic.paint(circle(c + dx * s, base + 8 * s, 4.5 * s), (0.72, 0.45, 0.05, 1.0), area)
    else:
        # A tennis ball with its seams, between two stars.
        s = r / 100.0
        ball = circle(c, cy, 42 * s)
        embossed(pic, ball, face, box_=area)
        seam_l = ring(c - 58 * s, cy, 36 * s, 3.2 * s)
        seam_r = ring(c + 58 * s, cy, 36 * s, 3.2 * s)
        pic.paint(clip(union(seam_l, seam_r), circle(c, cy, 40 * s)), (0.66, 0.42, 0.05, 1.0), area)
        for dx in (-64, 64):
            embossed(pic, star(c + dx * s, cy + 2 * s, 13 * s, 5.5 * s), face, depth=2.0, box_=area)


def coin_texture():
    size = 256
    pic = Picture(size * 2, size)
    coin_face(pic, 0, size, True)
    coin_face(pic, size, size, False)
    return pic


# ---- icons ---------------------------------------------------------------------------------

def trophy(pic, cx, top, scale, slam):
    s = scale
    cup_fill = vertical(GOLD_LIGHT, GOLD_DARK, top, top + 120 * s)
    handles = union(ring(cx - 62 * s, top + 42 * s, 24 * s, 7 * s),
                    ring(cx + 62 * s, top + 42 * s, 24 * s, 7 * s))
    bowl = union(clip(circle(cx, top + 20 * s, 62 * s), box(cx, top + 58 * s, 70 * s, 40 * s)),
                 box(cx, top + 10 * s, 62 * s, 12 * s, 4 * s))
    stem = union(polygon([(cx - 12 * s, top + 80 * s), (cx + 12 * s, top + 80 * s),
                          (cx + 8 * s, top + 118 * s), (cx - 8 * s, top + 118 * s)]),
                 box(cx, top + 120 * s, 30 * s, 8 * s, 4 * s))
    base = box(cx, top + 150 * s, 52 * s, 22 * s, 8 * s)
    shadow = (0.0, 0.0, 0.0, 0.28)
    pic.paint(shifted(union(handles, bowl, stem, base), 4 * s, 6 * s), shadow)
    pic.paint(handles, rgb("#E2A925"))
    pic.paint(bowl, cup_fill)
    # The bowl's shine and rim.
    pic.paint(ellipse(cx - 30 * s, top + 36 * s, 12 * s, 30 * s, 0.15), (1.0, 1.0, 1.0, 0.45))
    pic.paint(box(cx, top + 2 * s, 64 * s, 6 * s, 4 * s), rgb("#FFF1B8"))
    pic.paint(stem, vertical(GOLD, GOLD_DARK, top + 80 * s, top + 128 * s))
    pic.paint(base, vertical(rgb("#5B3A22"), rgb("#3A2414"), top + 128 * s, top + 172 * s))
    pic.paint(box(cx, top + 150 * s, 30 * s, 8 * s, 3 * s), rgb("#F2C94C"))
    pic.paint(star(cx, top + 44 * s, 22 * s, 9 * s), rgb("#FFF6D5"))
    if slam:
        # A laurel: leaves along an arc on each side, rising from under the base.
        lcx, lcy, lr = cx, top + 78 * s, 100 * s
        for side in (-1, 1):
            for k in range(8):
                phi = math.radians(112 + k * 15)
                lx = lcx + side * abs(math.cos(phi)) * lr
                ly = lcy + math.sin(phi) * lr
                tangent = math.atan2(math.cos(phi), side * math.sin(phi))
                leaf = ellipse(lx, ly, 17 * s, 7 * s, tangent + side * 0.5)
                pic.paint(shifted(leaf, 2 * s, 3 * s), (0.0, 0.0, 0.0, 0.22))
                pic.paint(leaf, vertical(GOLD_LIGHT, GOLD_DARK, ly - 16 * s, ly + 16 * s))
        for dx, dy, r in ((-84, -6, 13), (84, -6, 13), (0, -38, 16)):
            pic.paint(star(cx + dx * s, top + dy * s, r * s, r * 0.42 * s), rgb("#FFF3C4"))


def icon_won():
    pic = Picture(256, 256)
    trophy(pic, 128, 34, 1.0, False)
    return pic


def icon_slam():
    pic = Picture(256, 256)
    trophy(pic, 128, 52, 0.86, True)
    return pic


def icon_lost():
    # A racket and a ball, in cool steel: the match is over, the next one waits.
    pic = Picture(256, 256)
    a = math.radians(-38)
    ux, uy = math.cos(a), math.sin(a)    # across the head
    vx, vy = -math.sin(a), math.cos(a)   # along the handle
    hx, hy, rx, ry = 104, 98, 56, 72

    def along(t):
        return hx + vx * t, hy + vy * t

    head = ellipse(hx, hy, rx, ry, a)
    frame = ring_ellipse(hx, hy, rx, ry, a, 9)
    throat = segment(*along(ry), *along(ry + 52), 9)
    grip = segment(*along(ry + 52), *along(ry + 100), 13)
    shade = (0.0, 0.0, 0.0, 0.25)
    pic.paint(shifted(union(frame, throat, grip), 4, 6), shade)
    pic.paint(throat, rgb("#8CA3BF"))
    pic.paint(grip, rgb("#2E3F57"))
    pic.paint(head, (0.80, 0.87, 0.95, 0.22))
    strings = []
    for k in range(-4, 5):
        o = k * 13.0
        strings.append(segment(hx + vx * o - ux * 90, hy + vy * o - uy * 90,
                               hx + vx * o + ux * 90, hy + vy * o + uy * 90, 1.6))
        o = k * 11.0
        strings.append(segment(hx + ux * o - vx * 90, hy + uy * o - vy * 90,
                               hx + ux * o + vx * 90, hy + uy * o + vy * 90, 1.6))
    pic.paint(clip(union(*strings), head), (0.88, 0.93, 0.98, 0.9))
    pic.paint(frame, vertical(rgb("#D3DEEB"), rgb("#5C7594"), 30, 175))
    ball = circle(190, 72, 30)
    pic.paint(shifted(ball, 3, 5), shade)
    pic.paint(ball, radial(rgb("#F1FF8A"), rgb("#A9C21E"), 180, 62, 42))
    pic.paint(clip(union(ring(154, 72, 26, 3), ring(226, 72, 26, 3)), circle(190, 72, 29)),
              (1, 1, 1, 0.95))
    return pic


def ring_ellipse(cx, cy, rx, ry, angle, half_width):
    outer = ellipse(cx, cy, rx + half_width, ry + half_width, angle)
    inner = ellipse(cx, cy, rx - half_width, ry - half_width, angle)
    return cut(outer, inner)


def bottle():
    # The boost bottle: a sports bottle with a bolt on its label.
    pic = Picture(128, 176)
    shade = (0.0, 0.0, 0.0, 0.25)
    body = box(64, 108, 40, 60, 22)
    neck = box(64, 38, 22, 14, 6)
    cap = box(64, 20, 26, 12, 6)
    pic.paint(shifted(union(body, neck, cap), 3, 5), shade)
    pic.paint(cap, vertical(rgb("#FF6B5E"), rgb("#C2332A"), 8, 32))
    pic.paint(neck, vertical(rgb("#F4FBFF"), rgb("#BFD6E6"), 24, 52))
    pic.paint(body, lambda x, y: mix(rgb("#F8FDFF"), rgb("#B9D3E8"), abs(x - 52) / 46))
    # The drink inside, then the label with the bolt.
    pic.paint(clip(body, lambda x, y: 84 - y), vertical(rgb("#4FD2FF"), rgb("#1586D6"), 84, 168))
    pic.paint(box(64, 112, 40, 22), rgb("#143A6B"))
    bolt = polygon([(70, 92), (50, 116), (62, 116), (56, 134), (78, 108), (66, 108)])
    pic.paint(bolt, rgb("#FFD23F"))
    pic.paint(box(44, 110, 5, 46, 5), (1.0, 1.0, 1.0, 0.5))
    return pic


def ball():
    # The serve marker: a ball in white and grey, tinted by the court's serve colour.
    pic = Picture(64, 64)
    pic.paint(circle(32, 32, 29), radial((1, 1, 1, 1), (0.78, 0.78, 0.78, 1), 24, 22, 40))
    pic.paint(clip(union(ring(0, 32, 24, 2.6), ring(64, 32, 24, 2.6)), circle(32, 32, 28)),
              (0.55, 0.55, 0.55, 1))
    return pic


def gloss():
    # A panel's sheen: white, brightest at the top, gone by two thirds down.
    pic = Picture(8, 128)
    for y in range(128):
        a = 0.15 * (1.0 - smoothstep(0.0, 0.62, y / 127.0))
        for x in range(8):
            pic.px[y * 8 + x] = [1.0, 1.0, 1.0, a]
    return pic


def vignette():
    # The boost's frame: strong at the screen's edges, clear in the middle.
    w, h = 320, 180
    pic = Picture(w, h)
    for y in range(h):
        for x in range(w):
            dx = min(x + 0.5, w - x - 0.5) / (w * 0.5)
            dy = min(y + 0.5, h - y - 0.5) / (h * 0.5)
            d = min(dx * 1.35, dy)
            a = (1.0 - smoothstep(0.0, 0.42, d)) ** 1.6
            pic.px[y * w + x] = [1.0, 1.0, 1.0, a]
    return pic


def glow(size=128, rays=False):
    pic = Picture(size, size)
    c = size / 2.0
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy) / c
            a = max(0.0, 1.0 - r) ** 2
            if rays:
                ang = math.atan2(dy, dx)
                a = a * 0.6 + 0.5 * max(0.0, 1.0 - r) * (0.5 + 0.5 * math.cos(ang * 12)) ** 3
            pic.px[y * size + x] = [1.0, 1.0, 1.0, min(1.0, a)]
    return pic


def target():
    # The drills' target: a framed, lightly filled area with corner marks, in white (the game
    # tints it). The sprite covers the area exactly, so the frame runs round the picture's edge.
    q = 128
    pic = Picture(q, q)
    pic.paint(box(q / 2, q / 2, q / 2 - 1, q / 2 - 1, 10), (1, 1, 1, 0.32))
    pic.paint(cut(box(q / 2, q / 2, q / 2 - 1, q / 2 - 1, 10), box(q / 2, q / 2, q / 2 - 8, q / 2 - 8, 4)),
              (1, 1, 1, 0.95))
    for cx in (16, q - 16):
        for cy in (16, q - 16):
            pic.paint(circle(cx, cy, 4), (1, 1, 1, 0.95))
    return pic


# ---- main ----------------------------------------------------------------------------------

def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    sprites = os.path.join(root, "sprites", "match")
    textures = os.path.join(root, "textures", "match")
    os.makedirs(sprites, exist_ok=True)
    os.makedirs(textures, exist_ok=True)
    work = [
        (textures, "coin", coin_texture),
        (textures, "glow", lambda: glow(64)),
        (sprites, "icon_match_won", icon_won),
        (sprites, "icon_match_lost", icon_lost),
        (sprites, "icon_slam_won", icon_slam),
        (sprites, "bottle", bottle),
        (sprites, "ball", ball),
        (sprites, "gloss", gloss),
        (sprites, "vignette", vignette),
        (sprites, "target", target),
        (sprites, "light", lambda: glow(256, True)),
    ]
    for folder, name, make in work:
        path = os.path.join(folder, name + ".png")
        with open(path, "wb") as f:
            f.write(make().png())
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
