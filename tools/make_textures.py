#!/usr/bin/env python3
"""Draws the player textures: six base textures (one per race), the clothing mask and the four
grand slam outfits, all 512x512 RGBA PNGs laid out as game/actors/BodyUV.h says (the layout
is read from that header, so the two never drift apart).

Usage: tools/make_textures.py [OUT_DIR]   (default: resources/textures/player)

The mask's red channel names the clothing area of each pixel, in steps of 15 (1/17):
wristband 1 = 15, wristband 2 = 30, shorts = 45, second shirt area = 60, shoes = 75,
shirt = 90, socks = 105, cap = 120, skin = 0. Hair, eyes, mouth, shoe soles and the unused
corners are 255, so no outfit ever paints them. Clothing in the base textures is near-white
with baked shading, so painting it with a colour (base x colour) keeps the shading; the
outfit textures carry the same shading in their own colours and are copied area by area.
"""
import math
import os
import re
import struct
import sys
import zlib

SIZE = 512

# Mask red values by clothing area.
WRIST_1, WRIST_2, SHORTS, SHIRT_2, SHOES, SHIRT, SOCKS, CAP, SKIN = 15, 30, 45, 60, 75, 90, 105, 120, 0
NONE = 255

# Which area each rectangle of BodyUV.h carries, and whether it goes round its part.
RECT_AREAS = {
    "HEAD": (SKIN, True), "CAP": (CAP, True), "CAP_BRIM": (CAP, False),
    "NECK": (SKIN, True), "HANDS": (SKIN, True),
    "WRISTBAND_1": (WRIST_1, True), "WRISTBAND_2": (WRIST_2, True),
    "TORSO_FRONT": (SHIRT, False), "TORSO_BACK": (SHIRT, False),
    "SLEEVE_LEFT": (SHIRT, True), "SLEEVE_RIGHT": (SHIRT, True), "SHIRT_TRIM": (SHIRT_2, True),
    "UPPER_ARM_LEFT": (SKIN, True), "UPPER_ARM_RIGHT": (SKIN, True),
    "FOREARM_LEFT": (SKIN, True), "FOREARM_RIGHT": (SKIN, True),
    "SHORTS_FRONT": (SHORTS, False), "SHORTS_BACK": (SHORTS, False),
    "SHORTS_LEG_LEFT": (SHORTS, True), "SHORTS_LEG_RIGHT": (SHORTS, True),
    "THIGH_LEFT": (SKIN, True), "THIGH_RIGHT": (SKIN, True),
    "SHIN_LEFT": (SKIN, True), "SHIN_RIGHT": (SKIN, True),
    "SOCK_LEFT": (SOCKS, True), "SOCK_RIGHT": (SOCKS, True),
    "SHOE_LEFT": (SHOES, False), "SHOE_RIGHT": (SHOES, False),
}

# By race: caucasian, caucasian 2, asian, hispanic, tan, black.
SKIN_TONES = [(240, 204, 178), (226, 184, 150), (233, 197, 152), (198, 150, 108), (168, 118, 80),
              (104, 70, 46)]
HAIR = [(96, 64, 36), (196, 156, 90), (28, 24, 24), (46, 30, 20), (52, 36, 24), (20, 15, 12)]
IRIS = [(70, 110, 160), (90, 120, 80), (50, 32, 20), (60, 38, 22), (60, 40, 24), (40, 26, 16)]
CLOTH = (246, 246, 246)
SOLE = (205, 205, 205)
UNUSED = (128, 128, 128)

# Grand slam outfits by texture id: (shirt, shirt pattern, sleeves, trim, shorts, shorts
# stripe, cap, brim, shoe, shoe toe, wristbands, socks).
NAVY, WHITE = (24, 38, 88), (244, 244, 244)
SLAMS = [
    dict(shirt=(40, 110, 200), pattern=(250, 210, 40), sleeve=(250, 210, 40), trim=(250, 210, 40),
         shorts=NAVY, stripe=(250, 210, 40), cap=NAVY, brim=(250, 210, 40), shoe=(40, 110, 200),
         toe=(250, 210, 40), wrist=(250, 210, 40), socks=WHITE, style="diagonal"),
    dict(shirt=(196, 88, 48), pattern=WHITE, sleeve=WHITE, trim=WHITE, shorts=WHITE,
         stripe=(196, 88, 48), cap=WHITE, brim=(196, 88, 48), shoe=(196, 88, 48), toe=WHITE,
         wrist=(196, 88, 48), socks=WHITE, style="hoops"),
    dict(shirt=WHITE, pattern=(30, 110, 60), sleeve=WHITE, trim=(30, 110, 60), shorts=WHITE,
         stripe=(90, 40, 120), cap=WHITE, brim=(30, 110, 60), shoe=WHITE, toe=(30, 110, 60),
         wrist=(30, 110, 60), socks=WHITE, style="chest"),
    dict(shirt=NAVY, pattern=(200, 30, 45), sleeve=(200, 30, 45), trim=WHITE, shorts=NAVY,
         stripe=(200, 30, 45), cap=(200, 30, 45), brim=NAVY, shoe=NAVY, toe=(200, 30, 45),
         wrist=(200, 30, 45), socks=WHITE, style="panels"),
]


def read_layout(header):
    rects = {}
    with open(header, encoding="utf-8") as f:
        for m in re.finditer(r"constexpr UVRect (\w+)\{(\d+), (\d+), (\d+), (\d+)\};", f.read()):
            rects[m.group(1)] = tuple(int(v) for v in m.group(2, 3, 4, 5))
    missing = set(RECT_AREAS) - set(rects)
    if missing:
        sys.exit(f"{header}: no rectangle for {', '.join(sorted(missing))}")
    return rects


class Image:
    """RGBA pixels addressed from the lower-left corner, as the game's textures are."""

    def __init__(self, fill):
        self.px = bytearray(bytes(fill) * (SIZE * SIZE))

    def set(self, x, y, rgba):
        i = ((SIZE - 1 - y) * SIZE + x) * 4
        self.px[i:i + 4] = bytes(rgba)

    def png(self):
        stride = SIZE * 4
        out = bytearray()
        prev = bytes(stride)
        for r in range(SIZE):
            row = bytes(self.px[r * stride:(r + 1) * stride])
            sub = bytes(((row[i] - (row[i - 4] if i >= 4 else 0)) & 255) for i in range(stride))
            up = bytes(((row[i] - prev[i]) & 255) for i in range(stride))

            def cost(data):
                return sum(b if b < 128 else 256 - b for b in data)

            best = min(((cost(row), 0, row), (cost(sub), 1, sub), (cost(up), 2, up)))
            out.append(best[1])
            out += best[2]
            prev = row

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))


def shade(wraps, u, v):
    """Baked light: round parts are brightest facing forward, everything darkens downwards."""
    s = 0.80 + 0.20 * math.sin(math.pi * u) if wraps else 0.90 + 0.10 * math.sin(math.pi * u)
    return s * (0.92 + 0.08 * v)


def mul(rgb, s):
    return tuple(max(0, min(255, int(round(c * s)))) for c in rgb)


def ellipse(dx, dy, rx, ry):
    return (dx / rx) ** 2 + (dy / ry) ** 2 <= 1.0


def head_feature(lx, ly, w, h, race):
    """What the head shows at (lx, ly): None for plain skin, else (colour, mask value)."""
    u = (lx + 0.5) / w
    hairline = h * (0.32 + 0.46 * math.sin(math.pi * u) ** 2)
    if ly >= hairline:
        return HAIR[race], NONE
    cx = w / 2
    for side in (-1, 1):
        ex = cx + side * 18
        if abs(lx + 0.5 - ex) <= 8 and 0 <= ly + 0.5 - h * 0.60 <= 3:
            return HAIR[race], NONE  # eyebrow
        dx, dy = lx + 0.5 - ex, ly + 0.5 - h * 0.52
        if ellipse(dx, dy, 7, 4):
            if ellipse(dx, dy, 2.0, 2.0):
                return (15, 12, 10), NONE
            if ellipse(dx, dy, 3.6, 3.6):
                return IRIS[race], NONE
            return (240, 238, 232), NONE
    if ellipse(lx + 0.5 - cx, ly + 0.5 - h * 0.28, 10, 2.4):
        return mul(SKIN_TONES[race], 0.72), NONE  # mouth
    return None


def skin_shade(name, lx, ly, w, h):
    """Extra shading of skin: nose, ears, knees and knuckles."""
    s = 1.0
    if name == "HEAD":
        u = (lx + 0.5) / w
        if abs(lx + 0.5 - w / 2) <= 3 and h * 0.36 <= ly <= h * 0.48:
            s *= 0.88  # nose side
        for ear in (0.25, 0.75):
            if ellipse(u - ear, (ly + 0.5) / h - 0.50, 0.022, 0.09):
                s *= 0.9
    return s


def cloth_detail(name, lx, ly, w, h):
    """Seams and folds baked into the clothing (multiplies the cloth colour)."""
    s = 1.0
    if name.startswith("TORSO") and (ly > h - 4 or ly < 3):
        s *= 0.9  # collar and hem seams
    if name.startswith("SHORTS") and ly > h - 8:
        s *= 0.9  # waistband
    if name.startswith("SHORTS_FRONT") and abs(lx + 0.5 - w / 2) < 1.5 and ly > h * 0.4:
        s *= 0.92
    if name == "CAP_BRIM" and lx >= w // 2:
        s *= 0.82  # underside of the peak
    if name == "CAP" and ly < 6:
        s *= 0.9  # band
    if name.startswith("SHOE"):
        if ly < h * 0.25 + 2:
            s *= 0.85
        if abs(lx + 0.5 - w / 2) < 14 and h * 0.55 < ly < h * 0.9 and int(ly) % 8 < 2:
            s *= 0.8  # laces
    return s


def slam_colour(slam, name, lx, ly, w, h):
    p = SLAMS[slam]
    u, v = (lx + 0.5) / w, (ly + 0.5) / h
    if name.startswith("TORSO"):
        style = p["style"]
        if style == "diagonal" and abs(v - 0.8 * u - 0.1) < 0.09:
            return p["pattern"]
        if style == "hoops" and int(ly) % 28 < 7 and v < 0.85:
            return p["pattern"]
        if style == "chest" and (0.60 < v < 0.66 or 0.70 < v < 0.73):
            return p["pattern"] if v < 0.67 else p["stripe"]
        if style == "panels":
            if u < 0.14 or u > 0.86:
                return p["pattern"]
            if u < 0.17 or u > 0.83:
                return WHITE
        return p["shirt"]
    if name.startswith("SLEEVE"):
        return p["sleeve"]
    if name == "SHIRT_TRIM":
        return p["trim"]
    if name.startswith("SHORTS"):
        if name in ("SHORTS_FRONT", "SHORTS_BACK") and (u < 0.07 or u > 0.93):
            return p["stripe"]
        if name.startswith("SHORTS_LEG") and v < 0.15:
            return p["stripe"]
        return p["shorts"]
    if name == "CAP":
        return p["cap"]
    if name == "CAP_BRIM":
        return p["brim"]
    if name.startswith("SHOE"):
        return p["toe"] if u > 0.8 else p["shoe"]
    if name.startswith("WRISTBAND"):
        return p["wrist"]
    if name.startswith("SOCK"):
        return p["socks"]
    return None


def draw(rects):
    mask = Image((NONE, 0, 0, 255))
    bases = [Image(UNUSED + (255,)) for _ in SKIN_TONES]
    slams = [Image((0, 0, 0, 0)) for _ in SLAMS]
    for name, (x0, y0, w, h) in rects.items():
        if name not in RECT_AREAS:
            continue
        area, wraps = RECT_AREAS[name]
        for ly in range(h):
            for lx in range(w):
                x, y = x0 + lx, y0 + ly
                s = shade(wraps, (lx + 0.5) / w, (ly + 0.5) / h)
                if area == SKIN:
                    s *= skin_shade(name, lx, ly, w, h)
                    value = SKIN
                    for race, img in enumerate(bases):
                        feature = head_feature(lx, ly, w, h, race) if name == "HEAD" else None
                        if feature:
                            colour, value = feature
                            img.set(x, y, mul(colour, s) + (255,))
                        else:
                            value = SKIN
                            img.set(x, y, mul(SKIN_TONES[race], s) + (255,))
                    mask.set(x, y, (value, 0, 0, 255))
                    continue
                if name.startswith("SHOE") and ly < h // 4:
                    mask.set(x, y, (NONE, 0, 0, 255))
                    for img in bases:
                        img.set(x, y, mul(SOLE, s) + (255,))
                    continue
                s *= cloth_detail(name, lx, ly, w, h)
                mask.set(x, y, (area, 0, 0, 255))
                cloth = mul(CLOTH, s) + (255,)
                for img in bases:
                    img.set(x, y, cloth)
                for slam, img in enumerate(slams):
                    img.set(x, y, mul(slam_colour(slam, name, lx, ly, w, h), s) + (255,))
    return bases, mask, slams


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "textures", "player")
    os.makedirs(out, exist_ok=True)
    bases, mask, slams = draw(read_layout(os.path.join(root, "game", "actors", "BodyUV.h")))
    files = [(f"base_{race}.png", img) for race, img in enumerate(bases)]
    files.append(("mask.png", mask))
    files += [(f"slam_{slam}.png", img) for slam, img in enumerate(slams)]
    for file, img in files:
        with open(os.path.join(out, file), "wb") as f:
            f.write(img.png())


if __name__ == "__main__":
    main()
