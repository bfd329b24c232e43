#!/usr/bin/env python3
"""Synthesises the game's effects and the menu music as raw mono WAV files.

Standard library only. make_sounds.sh runs it and then trims, colours and levels the
results with sox. Every sound has a fixed seed, so a rerun gives the same files.

  synth.py hit N OUT          racket strike, variant N (1-3)
  synth.py bounce N OUT       ball on the court, variant N (1-3)
  synth.py step N OUT         sneaker step, variant N (1-3)
  synth.py coin OUT           thumb flick and spinning shimmer of the toss coin
  synth.py applause OUT       a short burst of applause from the stands
  synth.py counting OUT       one bar of the money counting loop
  synth.py flip OUT           a card being flipped over
  synth.py reward OUT         a bright two-note chime
  synth.py wheeltick OUT      the wheel's pointer snapping over one peg
  synth.py wheelprize OUT     the wheel stopping on a prize: a rising three-note arpeggio
  synth.py claim OUT          a daily reward claimed: coins dropping onto a bright chime
  synth.py music OUT          one pass of the menu music, already periodic
  synth.py loop IN OUT SECONDS FADE   cut IN into a seamless loop of SECONDS
  synth.py loudness IN        prints the peak and the active level of IN in dB
"""

import array
import math
import random
import sys
import wave

TAU = 2.0 * math.pi


def zeros(seconds, rate):
    return array.array("d", bytes(8 * int(round(seconds * rate))))


def write_wav(path, samples, rate, peak=0.89):
    """16-bit mono, scaled so the loudest sample sits at `peak`."""
    top = max(1e-9, max(abs(min(samples)), abs(max(samples))))
    scale = peak * 32767.0 / top
    pcm = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as src:
        if src.getnchannels() != 1 or src.getsampwidth() != 2:
            raise SystemExit(path + ": expected 16-bit mono")
        rate = src.getframerate()
        pcm = array.array("h", src.readframes(src.getnframes()))
    if sys.byteorder != "little":
        pcm.byteswap()
    return array.array("d", (s / 32768.0 for s in pcm)), rate


class Biquad:
    """Filters from the audio EQ cookbook; `kind` is "low", "high" or "band"."""

    def __init__(self, kind, freq, q, rate):
        w = TAU * freq / rate
        alpha = math.sin(w) / (2.0 * q)
        c = math.cos(w)
        if kind == "low":
            b = ((1 - c) / 2, 1 - c, (1 - c) / 2)
        elif kind == "high":
            b = ((1 + c) / 2, -(1 + c), (1 + c) / 2)
        else:  # band, 0 dB peak gain
            b = (alpha, 0.0, -alpha)
        a0 = 1 + alpha
        self.b0, self.b1, self.b2 = (x / a0 for x in b)
        self.a1, self.a2 = -2 * c / a0, (1 - alpha) / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, samples):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        out = array.array("d", samples)
        for i, x in enumerate(samples):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def noise(n, rng):
    return array.array("d", (rng.uniform(-1.0, 1.0) for _ in range(n)))


def add_mode(out, rate, start, freq, decay, amp, phase=0.0, glide=0.0):
    """A damped sine from `start` seconds: the ringing of one mode of a struck body.
    `glide` bends the pitch down by that fraction over the first few milliseconds."""
    first = int(start * rate)
    length = min(len(out) - first, int(decay * 9.0 * rate))
    ph = phase
    for i in range(length):
        t = i / rate
        f = freq * (1.0 + glide * math.exp(-t / 0.004))
        ph += TAU * f / rate
        out[first + i] += amp * math.exp(-t / decay) * math.sin(ph)


def add_burst(out, rate, start, burst, attack, decay, amp):
    """Adds an already-filtered noise `burst` under a fast attack and exponential decay."""
    first = int(start * rate)
    for i, x in enumerate(burst):
        if first + i >= len(out):
            break
        t = i / rate
        env = (t / attack if t < attack else 1.0) * math.exp(-max(0.0, t - attack) / decay)
        out[first + i] += amp * env * x


def soften_start(out, rate, seconds=0.0004):
    n = max(1, int(seconds * rate))
    for i in range(min(n, len(out))):
        out[i] *= i / n


# -- ball and court -------------------------------------------------------------------------


def hit(variant):
    """A racket strike: the string bed's ping and the ball's hollow pock on a sharp click."""
    rate = 44100
    rng = random.Random(1100 + variant)
    pitch, ring = [(1.0, 1.0), (0.93, 1.15), (1.07, 0.85)][variant - 1]
    out = zeros(0.17, rate)
    modes = [(540, 0.028, 1.0), (1160, 0.017, 0.75), (1730, 0.010, 0.45),
             (2640, 0.006, 0.35), (3950, 0.004, 0.22)]
    for freq, decay, amp in modes:
        add_mode(out, rate, 0.0, freq * pitch * rng.uniform(0.98, 1.02), decay * ring, amp,
                 glide=0.03)
    add_mode(out, rate, 0.0, 150 * pitch, 0.012, 0.45)
    click = Biquad("high", 2500, 0.7, rate).run(noise(int(0.006 * rate), rng))
    add_burst(out, rate, 0.0, click, 0.0002, 0.0008, 1.6)
    soften_start(out, rate)
    return out, rate


def bounce(variant):
    """The ball landing: a rubbery thud with a little of the pock on top."""
    rate = 44100
    rng = random.Random(1200 + variant)
    pitch, ring = [(1.0, 1.0), (0.9, 1.2), (1.12, 0.85)][variant - 1]
    out = zeros(0.2, rate)
    modes = [(185, 0.032, 1.0), (410, 0.020, 0.55), (890, 0.012, 0.5), (1480, 0.007, 0.3),
             (2300, 0.004, 0.15)]
    for freq, decay, amp in modes:
        add_mode(out, rate, 0.0, freq * pitch * rng.uniform(0.97, 1.03), decay * ring, amp,
                 glide=0.06)
    click = Biquad("low", 3500, 0.7, rate).run(noise(int(0.008 * rate), rng))
    add_burst(out, rate, 0.0, click, 0.0003, 0.0012, 1.1)
    soften_start(out, rate)
    return out, rate


def step(variant):
    """A sneaker on the court: a soft tap, a heel-and-toe pair, and a tap with a squeak."""
    rate = 44100
    rng = random.Random(1300 + variant)

    def tap(out, start, centre, amp):
        burst = Biquad("band", centre, 0.8, rate).run(noise(int(0.06 * rate), rng))
        add_burst(out, rate, start, burst, 0.002, 0.016, amp)
        add_mode(out, rate, start, rng.uniform(85, 110), 0.014, 0.5 * amp)

    if variant == 1:
        out = zeros(0.09, rate)
        tap(out, 0.0, 1100, 1.0)
    elif variant == 2:
        out = zeros(0.13, rate)
        tap(out, 0.0, 900, 1.0)
        tap(out, 0.048, 1700, 0.6)
    else:
        out = zeros(0.13, rate)
        tap(out, 0.0, 1300, 1.0)
        first = int(0.012 * rate)
        length = int(0.075 * rate)
        ph = 0.0
        for i in range(length):
            u = i / length
            f = 2350 + 500 * u + 60 * math.sin(TAU * 38 * i / rate)
            ph += TAU * f / rate
            env = math.sin(math.pi * u) ** 1.5
            out[first + i] += 0.3 * env * (math.sin(ph) + 0.45 * math.sin(2 * ph)
                                           + 0.2 * math.sin(3 * ph))
    soften_start(out, rate)
    return out, rate


def coin():
    """The coin leaving the thumb with a ring, then flashing round for the length of the toss
    (25 half turns in 1.7 s), the shimmer fading as it settles."""
    rate = 44100
    rng = random.Random(1400)
    out = zeros(2.0, rate)
    for freq, decay, amp in [(4150, 0.22, 1.0), (6480, 0.16, 0.6), (8720, 0.11, 0.4),
                             (11300, 0.07, 0.25)]:
        add_mode(out, rate, 0.0, freq, decay, 0.5 * amp)
    click = Biquad("high", 3000, 0.7, rate).run(noise(int(0.004 * rate), rng))
    add_burst(out, rate, 0.0, click, 0.0002, 0.0006, 0.8)

    hiss = Biquad("band", 6500, 1.2, rate).run(noise(len(out), rng))
    spin = 0.0
    phases = [rng.uniform(0, TAU) for _ in range(3)]
    ring = [5230, 7410, 9660]
    start, end = int(0.03 * rate), int(1.9 * rate)
    for i in range(start, end):
        u = (i - start) / (end - start)
        spin += (15.5 - 3.0 * u) / rate           # half turns per second, slowing a little
        flash = abs(math.sin(math.pi * spin)) ** 4
        env = min(1.0, u / 0.03) * (1.0 - u) ** 1.6
        s = 0.0
        for k, freq in enumerate(ring):
            phases[k] += TAU * freq / rate
            s += math.sin(phases[k]) / (k + 1)
        out[i] += env * flash * (0.16 * s + 0.22 * hiss[i])
    soften_start(out, rate)
    return out, rate


# -- crowd -----------------------------------------------------------------------------------


def applause():
    """Hundreds of hands: short band-limited bursts, thick at once and thinning out."""
    rate = 44100
    rng = random.Random(1500)
    seconds = 2.3
    out = zeros(seconds, rate)
    shapes = [Biquad("band", 900 + 180 * k, 1.4, rate).run(noise(int(0.03 * rate), rng))
              for k in range(10)]
    t = 0.0
    while t < seconds - 0.05:
        if t < 0.12:
            density = 60 + 2000 * t            # hands joining in
        elif t < 0.9:
            density = 300
        else:
            density = 300 * max(0.02, 1.0 - (t - 0.9) / 1.3) ** 2
        t += rng.expovariate(density)
        shape = shapes[rng.randrange(len(shapes))]
        add_burst(out, rate, t, shape, 0.0005, rng.uniform(0.003, 0.007),
                  rng.uniform(0.25, 1.0))
    return out, rate


def counting():
    """A bar of coins counted into a tray: light metallic ticks at an even pace. The ring of
    the last ticks is folded back onto the start, so the bar loops without a seam."""
    rate = 44100
    rng = random.Random(1600)
    beats = 8
    step_s = 0.09
    n = int(round(beats * step_s * rate))
    long = zeros(beats * step_s + 0.3, rate)
    for b in range(beats):
        base = 3200 + 350 * (b % 4)
        for freq, decay, amp in [(base, 0.03, 1.0), (base * 1.52, 0.02, 0.5),
                                 (base * 2.31, 0.012, 0.3)]:
            add_mode(long, rate, b * step_s, freq * rng.uniform(0.99, 1.01), decay, amp)
    out = array.array("d", long[:n])
    for i in range(n, len(long)):
        out[i - n] += long[i]
    return out, rate


def flip():
    """A card turned over: a quick papery swish ending in a soft tap."""
    rate = 44100
    rng = random.Random(1700)
    out = zeros(0.28, rate)
    swish = noise(len(out), rng)
    band = Biquad("band", 2500, 0.9, rate)
    filtered = band.run(swish)
    n = int(0.2 * rate)
    for i in range(n):
        u = i / n
        out[i] += 0.6 * math.sin(math.pi * u) ** 2 * filtered[i]
    tap = Biquad("band", 1400, 1.2, rate).run(noise(int(0.05 * rate), rng))
    add_burst(out, rate, 0.19, tap, 0.001, 0.012, 1.0)
    add_mode(out, rate, 0.19, 240, 0.02, 0.35)
    return out, rate


def reward():
    """A bright chime rising a fifth: the sound of reaching a reward tile."""
    rate = 44100
    out = zeros(1.1, rate)
    for start, root in [(0.0, 880.0), (0.11, 1318.5)]:
        for mult, decay, amp in [(1.0, 0.45, 1.0), (2.0, 0.25, 0.35), (3.0, 0.12, 0.15),
                                 (4.16, 0.08, 0.12)]:
            add_mode(out, rate, start, root * mult, decay, amp * (0.8 if start else 1.0))
    soften_start(out, rate, 0.002)
    return out, rate


def small_room(samples, rate, wet=0.18):
    """A few early reflections and a short decaying tail, for sounds made without sox."""
    out = array.array("d", samples) + zeros(0.25, rate)
    for delay, gain in [(0.011, 0.5), (0.017, 0.4), (0.029, 0.3), (0.041, 0.22), (0.063, 0.15),
                        (0.089, 0.1), (0.13, 0.06)]:
        d = int(delay * rate)
        for i, x in enumerate(samples):
            out[i + d] += wet * gain * x
    return out


def wheeltick():
    """A plastic flap snapping off a peg: a click with a short woody ring, 40 ms."""
    rate = 44100
    rng = random.Random(1800)
    out = zeros(0.04, rate)
    click = Biquad("band", 3200, 1.4, rate).run(noise(int(0.006 * rate), rng))
    add_burst(out, rate, 0.0, click, 0.0003, 0.0025, 1.0)
    add_mode(out, rate, 0.0, 1850, 0.006, 0.45)
    add_mode(out, rate, 0.0, 760, 0.009, 0.3)
    return out, rate


def wheelprize():
    """Three bell notes rising a major triad and a sparkle on top: the wheel's prize."""
    rate = 44100
    rng = random.Random(1900)
    out = zeros(1.3, rate)
    for start, root in [(0.0, 783.99), (0.09, 987.77), (0.18, 1174.66), (0.27, 1567.98)]:
        for mult, decay, amp in [(1.0, 0.5, 1.0), (2.0, 0.22, 0.3), (3.0, 0.1, 0.12), (5.4, 0.05, 0.08)]:
            add_mode(out, rate, start, root * mult, decay, amp * (0.9 if start else 1.0))
    for k in range(10):
        add_mode(out, rate, 0.3 + 0.035 * k, rng.uniform(4200, 6200), 0.04, 0.12)
    soften_start(out, rate, 0.002)
    return small_room(out, rate), rate


def claim():
    """A few coins dropping into a pile over a soft chime: a day's reward taken."""
    rate = 44100
    rng = random.Random(2000)
    out = zeros(0.9, rate)
    t = 0.0
    for k in range(7):
        base = rng.uniform(2600, 3800)
        for mult, decay, amp in [(1.0, 0.05, 0.7), (1.47, 0.035, 0.35), (2.32, 0.02, 0.2)]:
            add_mode(out, rate, t, base * mult, decay, amp * (1.0 - 0.08 * k))
        t += rng.uniform(0.035, 0.075)
    for mult, decay, amp in [(1.0, 0.35, 0.5), (2.0, 0.18, 0.2), (3.0, 0.09, 0.08)]:
        add_mode(out, rate, 0.02, 1318.5 * mult, decay, amp)
    soften_start(out, rate, 0.001)
    return small_room(out, rate), rate


# -- music -----------------------------------------------------------------------------------

MUSIC_RATE = 22050
BPM = 80
BARS = 8


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def wavetable(harmonics, size=2048):
    table = array.array("d", bytes(8 * size))
    for n, amp in harmonics:
        for i in range(size):
            table[i] += amp * math.sin(TAU * n * i / size)
    return table


def add_table_note(out, table, freq, start, length, attack, release, amp, rate):
    """Plays `table` at `freq`, wrapping around the end of `out` so the piece loops."""
    size = len(table)
    total = len(out)
    first = int(start * rate)
    n_on = int(length * rate)
    n_all = n_on + int(release * rate)
    inc = freq * size / rate
    ph = 0.0
    n_att = max(1, int(attack * rate))
    n_rel = max(1, int(release * rate))
    for i in range(n_all):
        if i < n_att:
            env = math.sin(0.5 * math.pi * i / n_att) ** 2
        elif i < n_on:
            env = 1.0
        else:
            env = math.cos(0.5 * math.pi * (i - n_on) / n_rel) ** 2
        out[(first + i) % total] += amp * env * table[int(ph) % size]
        ph += inc


def add_pluck(out, freq, start, amp, rate, rng, seconds=1.6):
    """A plucked string (Karplus-Strong with a fractional delay so it stays in tune with
    the pad), wrapped like the other notes."""
    delay = rate / freq - 0.5          # the two-point average adds half a sample
    n = int(seconds * rate)
    y = array.array("d", bytes(8 * n))
    seed = int(delay) + 2
    for i in range(seed):
        y[i] = rng.uniform(-1, 1)
    # Soften the excitation so the pluck sounds round rather than wiry.
    for _ in range(3):
        for i in range(seed - 1, 0, -1):
            y[i] = 0.5 * (y[i] + y[i - 1])
    damp = 0.996
    for i in range(seed, n):
        p = i - delay
        k = int(p)
        f = p - k
        a = y[k] + f * (y[k + 1] - y[k])
        b = y[k - 1] + f * (y[k] - y[k - 1])
        y[i] = damp * 0.5 * (a + b)
    total = len(out)
    first = int(start * rate)
    for i in range(n):
        out[(first + i) % total] += amp * y[i]


def music():
    """Eight bars in D major at 80 bpm: a warm pad, a root-and-fifth bass, a plucked
    arpeggio, a soft bell tune, light hats and a soft kick. Notes that ring past the last
    bar wrap to the start, so the piece repeats seamlessly."""
    rate = MUSIC_RATE
    rng = random.Random(1800)
    beat = 60.0 / BPM
    bar = 4 * beat
    out = zeros(BARS * bar, rate)

    # Chords as (bass root, three pad notes, arpeggio tones), MIDI numbers.
    d, a_c, bm, g, a, asus = (
        (38, (62, 66, 69), (62, 66, 69, 74, 78)),
        (37, (61, 64, 69), (61, 64, 69, 73, 76)),
        (35, (62, 66, 71), (59, 62, 66, 71, 74)),
        (43, (62, 67, 71), (59, 62, 67, 71, 74)),
        (45, (61, 64, 69), (57, 61, 64, 69, 73)),
        (45, (62, 64, 69), (57, 62, 64, 69, 74)),
    )
    chords = [d, a_c, bm, g, d, a, g, asus]

    pad = wavetable([(1, 1.0), (2, 0.45), (3, 0.22), (4, 0.12), (5, 0.06), (6, 0.03)])
    bass = wavetable([(1, 1.0), (2, 0.35), (3, 0.1)])
    bell = wavetable([(1, 1.0), (2, 0.25), (3, 0.08)])

    for k, (root, triad, arp) in enumerate(chords):
        t0 = k * bar
        for midi in triad:
            for detune in (-0.004, 0.004):
                add_table_note(out, pad, note_freq(midi) * (1 + detune), t0, bar - 0.15,
                               0.5, 0.9, 0.045, rate)
        add_table_note(out, bass, note_freq(root), t0, 2 * beat - 0.12, 0.02, 0.25, 0.13, rate)
        add_table_note(out, bass, note_freq(root + 7 if root < 40 else root - 5),
                       t0 + 2 * beat, 2 * beat - 0.12, 0.02, 0.25, 0.10, rate)
        pattern = [0, 2, 1, 3, 2, 4, 3, 2]
        for e, p in enumerate(pattern):
            add_pluck(out, note_freq(arp[p]), t0 + e * beat / 2,
                      0.95 if e % 2 == 0 else 0.7, rate, rng)

    # A small tune on the bell over bars 1-4 and its answer over bars 5-8.
    tune = [(0, 0, 78, 1.5), (0, 1.5, 76, 0.5), (0, 2, 74, 2),
            (1, 0, 76, 1), (1, 1, 73, 1), (1, 2, 69, 2),
            (2, 0, 71, 1.5), (2, 1.5, 73, 0.5), (2, 2, 74, 2),
            (3, 0, 71, 2), (3, 2, 74, 2),
            (4, 0, 78, 1.5), (4, 1.5, 79, 0.5), (4, 2, 81, 2),
            (5, 0, 78, 1), (5, 1, 76, 1), (5, 2, 73, 2),
            (6, 0, 74, 1), (6, 1, 71, 1), (6, 2, 74, 2),
            (7, 0, 73, 2), (7, 2, 76, 2)]
    for b, pos, midi, beats in tune:
        start = b * bar + pos * beat
        add_table_note(out, bell, note_freq(midi), start, beats * beat * 0.6, 0.01,
                       beats * beat * 0.9, 0.09, rate)

    hat = Biquad("high", 7000, 0.7, rate).run(noise(int(0.05 * rate), rng))
    for e in range(BARS * 8):
        amp = 0.25 if e % 2 else 0.12
        add_burst(out, rate, e * beat / 2, hat, 0.001, 0.012, amp)
    for b in range(BARS):
        for pos in (0, 2.5):
            add_mode(out, rate, b * bar + pos * beat, 58, 0.09, 0.3, glide=0.6)

    return out, rate


# -- loops -----------------------------------------------------------------------------------


def make_loop(samples, rate, seconds, fade):
    """The first `seconds` of `samples`, with the next `fade` seconds faded into the start at
    equal power: played end to start, the loop runs on as the original did."""
    n = int(round(seconds * rate))
    x = int(round(fade * rate))
    if len(samples) < n + x:
        raise SystemExit("loop: need %.2f s of material" % (seconds + fade))
    out = array.array("d", samples[:n])
    for i in range(x):
        u = 0.5 * math.pi * i / x
        out[i] = samples[i] * math.sin(u) + samples[n + i] * math.cos(u)
    return out


def loudness(samples, rate):
    """Peak and active level in dB. The active level is the average power of the 20 ms
    frames within 30 dB of the loudest one, so pauses between words do not count: two
    calls of different length at the same active level sound equally loud."""
    peak = max(abs(min(samples)), abs(max(samples)), 1e-9)
    w = max(1, int(0.02 * rate))
    frames = [sum(x * x for x in samples[j:j + w]) / w
              for j in range(0, max(1, len(samples) - w + 1), w)]
    top = max(max(frames), 1e-18)
    active = [e for e in frames if e > top * 1e-3]
    return 20 * math.log10(peak), 10 * math.log10(sum(active) / len(active))


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    kind = argv[1]
    voiced = {"hit": hit, "bounce": bounce, "step": step}
    single = {"coin": coin, "applause": applause, "counting": counting, "flip": flip,
              "reward": reward, "music": music, "wheeltick": wheeltick, "wheelprize": wheelprize,
              "claim": claim}
    if kind in voiced:
        variant = int(argv[2])
        if variant not in (1, 2, 3):
            raise SystemExit("variant 1-3")
        samples, rate = voiced[kind](variant)
        write_wav(argv[3], samples, rate)
    elif kind in single:
        samples, rate = single[kind]()
        write_wav(argv[2], samples, rate)
    elif kind == "loop":
        samples, rate = read_wav(argv[2])
        write_wav(argv[3], make_loop(samples, rate, float(argv[4]), float(argv[5])), rate)
    elif kind == "loudness":
        samples, rate = read_wav(argv[2])
        print("%.2f %.2f" % loudness(samples, rate))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
