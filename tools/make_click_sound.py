#!/usr/bin/env python3
"""Makes the short interface click the demo's button plays: 35 ms of two tones that die
away fast, 16-bit mono WAV at 44.1 kHz. Usage: tools/make_click_sound.py [OUT]
(default resources/sounds/click.wav)"""
import math
import os
import struct
import sys
import wave

RATE = 44100
LENGTH = 0.035


def sample(t):
    attack = min(1.0, t / 0.001)          # 1 ms rise, so the start does not pop
    decay = math.exp(-t / 0.007)          # gone within the length
    tone = 0.6 * math.sin(2 * math.pi * 1900 * t) + 0.4 * math.sin(2 * math.pi * 2900 * t)
    return 0.6 * attack * decay * tone


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds", "click.wav")
    n = int(RATE * LENGTH)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, sample(i / RATE))) * 32767)) for i in range(n))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


if __name__ == "__main__":
    main()
