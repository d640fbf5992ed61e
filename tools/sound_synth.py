#!/usr/bin/env python3
"""Makes the game's sound effects and music loops: assets/SoundManager/Sounds/<name>.wav (mono,
16-bit, 44.1 kHz) and assets/SoundManager/Music/<name>.wav (mono, 16-bit, 16 kHz).

    tools/sound_synth.py            # write every clip and loop and print its figures
    tools/sound_synth.py --check    # only print the figures of the committed files
    tools/sound_synth.py --out DIR MenuLoop   # write into DIR/Sounds and DIR/Music instead

Standard library only, and deterministic: the same script always writes the same bytes.

Every clip is built from sines, harmonic stacks and filtered noise under smooth envelopes: a
raised-cosine attack of a few milliseconds and a raised-cosine release to exact silence, so no
clip starts or stops with a click. Clips are then matched in loudness: the gain brings each clip's
loudest 400 ms (K-weighted, as loudness meters weigh it) to TARGET_LUFS, so a jump and an explosion
sit at the same level in the mix; no peak goes above PEAK_CEILING_DB. The two interface ticks sit
TICK_TRIM_LU lower: they come in quick runs (the roulette ticks a dozen times a spin) and should
stay in the background.

The music loops are rendered on a circle: every note that rings past the loop's end goes on at
its start, so the last sample leads into the first as any two neighbours do and the loop joins
without a click. They are matched to TARGET_LUFS over the whole loop (integrated, since a loop
plays on and on); the game sets how loud music sits under the effects. A low rate keeps the files
small: the loops hold nothing above a few kilohertz.
"""
import argparse
import math
import os
import random
import struct
import sys

RATE = 44100
TARGET_LUFS = -20.0
PEAK_CEILING_DB = -1.0
TICK_TRIM_LU = -6.0
TICKS = ("ButtonClick", "ArrowRotate")
MUSIC_RATE = 16000
ASSETS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "SoundManager")

TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def frames(seconds):
    return int(round(seconds * RATE))


def raised(x):
    """0 -> 0, 1 -> 1 along half a cosine: a smooth edge with no corner."""
    x = min(max(x, 0.0), 1.0)
    return 0.5 - 0.5 * math.cos(math.pi * x)


def envelope(n, attack, decay=None, release=0.02, hold=0.0):
    """Attack ramp, optional hold, exponential decay (time constant `decay` s), release to 0."""
    a, r, h = frames(attack), frames(release), frames(hold)
    out = [0.0] * n
    for i in range(n):
        g = raised(i / a) if a > 0 and i < a else 1.0
        if decay is not None and i > a + h:
            g *= math.exp(-(i - a - h) / (decay * RATE))
        if r > 0 and i >= n - r:
            g *= raised((n - 1 - i) / r)
        out[i] = g
    out[-1] = 0.0
    return out


def sweep(n, f_start, f_end, curve="exp"):
    """Frequency per sample from f_start to f_end, exponential (musical) or linear."""
    out = []
    for i in range(n):
        t = i / max(n - 1, 1)
        if curve == "exp":
            out.append(f_start * (f_end / f_start) ** t)
        else:
            out.append(f_start + (f_end - f_start) * t)
    return out


def osc(freqs, partials=((1.0, 1.0),), phase=0.0):
    """Additive oscillator following a frequency track; partials are (ratio, amplitude). Partials
    above 0.45 of the sample rate are left out, so nothing aliases."""
    n = len(freqs)
    out = [0.0] * n
    for ratio, amp in partials:
        p = phase
        for i in range(n):
            f = freqs[i] * ratio
            if f < 0.45 * RATE:
                out[i] += amp * math.sin(p)
            p += TWO_PI * f / RATE
    return out


def tone(seconds, freq, partials=((1.0, 1.0),)):
    return osc([freq] * frames(seconds), partials)


def vibrato(freqs, rate, depth):
    return [f * (1.0 + depth * math.sin(TWO_PI * rate * i / RATE)) for i, f in enumerate(freqs)]


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


class Biquad:
    """RBJ cookbook filters; `set` may change the cutoff while running (for sweeps)."""

    def __init__(self, kind, freq, q=0.707, gain_db=0.0, rate=RATE):
        self.kind, self.q, self.gain_db, self.rate = kind, q, gain_db, rate
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        w = TWO_PI * min(freq, 0.45 * self.rate) / self.rate
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * self.q)
        if self.kind == "low":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif self.kind == "high":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif self.kind == "band":
            b = [alpha, 0.0, -alpha]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif self.kind == "highshelf":
            big_a = 10 ** (self.gain_db / 40.0)
            sq = 2 * math.sqrt(big_a) * alpha
            b = [big_a * ((big_a + 1) + (big_a - 1) * cw + sq),
                 -2 * big_a * ((big_a - 1) + (big_a + 1) * cw),
                 big_a * ((big_a + 1) + (big_a - 1) * cw - sq)]
            a = [(big_a + 1) - (big_a - 1) * cw + sq,
                 2 * ((big_a - 1) - (big_a + 1) * cw),
                 (big_a + 1) - (big_a - 1) * cw - sq]
        else:
            raise ValueError(self.kind)
        self.b = [v / a[0] for v in b]
        self.a = [1.0, a[1] / a[0], a[2] / a[0]]

    def __call__(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 - self.a[1] * self.y1 - self.a[2] * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def filtered(samples, kind, freq, q=0.707):
    f = Biquad(kind, freq, q)
    return [f(x) for x in samples]


def swept_filter(samples, kind, freqs, q=0.707):
    f = Biquad(kind, freqs[0], q)
    out = []
    for i, x in enumerate(samples):
        if i % 32 == 0:
            f.set(freqs[i])
        out.append(f(x))
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(n, *parts):
    """Sum of (start seconds, samples, gain) parts into n samples."""
    out = [0.0] * n
    for start, samples, gain in parts:
        s = frames(start)
        for i, v in enumerate(samples):
            if 0 <= s + i < n:
                out[s + i] += v * gain
    return out


def voiced(seconds, pitch, formants, seed=0):
    """A sung vowel: harmonics of the pitch track shaped by formants (F, bandwidth, gain) that
    may move over time: formants(t) -> list of (F, B, gain). Additive, so it never aliases."""
    n = frames(seconds)
    out = [0.0] * n
    phases = {}
    max_k = int(5000 / min(pitch)) + 1
    for k in range(1, max_k + 1):
        p = random.Random(seed * 100 + k).uniform(0, TWO_PI)
        for i in range(n):
            f = pitch[i] * k
            if f < 5000:
                t = i / RATE
                amp = 0.0
                for fc, bw, g in formants(t):
                    amp += g / (1.0 + ((f - fc) / (bw / 2.0)) ** 2)
                out[i] += amp * math.sin(p) / k ** 0.5
            p += TWO_PI * f / RATE
        phases[k] = p
    return out


def lerp(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return a + (b - a) * t


# ---------------------------------------------------------------- the clips

def bell(seconds, freq, decay, bright=0.3):
    n = frames(seconds)
    partials = ((1.0, 1.0), (2.0, bright), (3.0, bright * 0.3), (4.16, bright * 0.12))
    return mul(tone(seconds, freq, partials), envelope(n, 0.004, decay, 0.03))


def button_click():
    # A soft wooden "tok": short pitch drop, a faint brighter overtone.
    n = frames(0.05)
    body = mul(osc(sweep(n, 900, 700)), envelope(n, 0.0015, 0.010, 0.012))
    top = mul(tone(0.05, 2400), envelope(n, 0.001, 0.004, 0.012))
    return mix(n, (0, body, 1.0), (0, top, 0.25))


def arrow_rotate():
    # The roulette's tick: higher and shorter than the button, so a fast run of them stays light.
    n = frames(0.035)
    body = mul(tone(0.035, 1750, ((1.0, 1.0), (2.01, 0.2))), envelope(n, 0.001, 0.006, 0.010))
    return body


def win():
    # Bright major arpeggio ending on a held chord.
    notes = [523.25, 659.25, 783.99, 1046.50]
    n = frames(1.1)
    parts = [(i * 0.09, bell(0.8, f, 0.28), 0.8) for i, f in enumerate(notes)]
    parts += [(0.36, bell(0.74, f, 0.35, 0.2), 0.35) for f in (523.25, 659.25, 783.99)]
    return mul(mix(n, *parts), envelope(n, 0.002, None, 0.12))


def vowel(f1, f2, f3=2600):
    return [(f1, 120, 1.0), (f2, 160, 0.6), (f3, 220, 0.25)]


def win_voice():
    # A cheerful "yay!": the pitch rises, the vowel glides from "e" through "a" to "i".
    seconds = 0.62
    n = frames(seconds)
    pitch = vibrato([lerp(250, 340, i / (n * 0.55)) if i < n * 0.55 else lerp(340, 310, (i - n * 0.55) / (n * 0.45))
                     for i in range(n)], 5.5, 0.012)

    def formants(t):
        u = t / seconds
        if u < 0.5:
            return [(lerp(420, 760, u * 2), 120, 1.0), (lerp(2100, 1300, u * 2), 160, 0.6), (2600, 220, 0.25)]
        return [(lerp(760, 380, (u - 0.5) * 2), 120, 1.0), (lerp(1300, 2200, (u - 0.5) * 2), 160, 0.6),
                (2700, 220, 0.25)]

    return mul(voiced(seconds, pitch, formants, seed=1), envelope(n, 0.03, None, 0.12))


def lose_voice():
    # A sympathetic "aww": falling pitch, "o" closing towards "u".
    seconds = 0.8
    n = frames(seconds)
    pitch = vibrato(sweep(n, 230, 150), 5.0, 0.015)

    def formants(t):
        u = t / seconds
        return [(lerp(620, 380, u), 120, 1.0), (lerp(1000, 800, u), 150, 0.55), (2400, 220, 0.2)]

    return mul(voiced(seconds, pitch, formants, seed=2), envelope(n, 0.04, None, 0.2))


def teleport():
    # A rising shimmer: detuned partials gliding up an octave and a half, with a soft flutter.
    seconds = 0.5
    n = frames(seconds)
    glide = sweep(n, 420, 1250)
    shimmer = osc(glide, ((1.0, 1.0), (1.5, 0.45), (2.003, 0.3)))
    flutter = [0.75 + 0.25 * math.sin(TWO_PI * 16 * i / RATE) for i in range(n)]
    shape = [raised(i / (n * 0.35)) * (1.0 if i < n * 0.35 else math.exp(-(i - n * 0.35) / (0.12 * RATE)))
             for i in range(n)]
    return mul(mul(shimmer, flutter), mul(shape, envelope(n, 0.005, None, 0.06)))


def drop():
    # A water "plop": a bubble whose pitch rises fast as it closes.
    seconds = 0.16
    n = frames(seconds)
    return mul(osc(sweep(n, 320, 1100)), envelope(n, 0.002, 0.04, 0.03))


def bomb_attach():
    # A low thunk and a small metallic "clink" as the bomb locks on.
    seconds = 0.3
    n = frames(seconds)
    thunk = mul(osc(sweep(frames(0.12), 200, 120)), envelope(frames(0.12), 0.002, 0.03, 0.03))
    clink = mul(tone(0.22, 1900, ((1.0, 1.0), (2.76, 0.35), (5.4, 0.1))), envelope(frames(0.22), 0.001, 0.05, 0.05))
    return mix(n, (0, thunk, 0.9), (0.025, clink, 0.45))


def bomb_deattach():
    # The bomb lets go: a quick falling "whup" over a short puff of air.
    seconds = 0.24
    n = frames(seconds)
    whup = mul(osc(sweep(n, 950, 260)), envelope(n, 0.003, 0.06, 0.04))
    puff = mul(filtered(noise(n, 7), "band", 1200, 0.8), envelope(n, 0.004, 0.03, 0.04))
    return mix(n, (0, whup, 1.0), (0, puff, 0.35))


def booster():
    # Power-up: a quick rising major arpeggio of soft square-ish notes and a sparkle on top.
    seconds = 0.55
    n = frames(seconds)
    square = ((1.0, 1.0), (3.0, 0.22), (5.0, 0.08), (7.0, 0.03))
    notes = [392.00, 493.88, 587.33, 783.99]
    parts = []
    for i, f in enumerate(notes):
        length = 0.16 if i < 3 else 0.3
        parts.append((i * 0.06, mul(tone(length, f, square), envelope(frames(length), 0.003, 0.08, 0.04)), 0.7))
    sparkle = mul(osc(sweep(frames(0.3), 1500, 3000), ((1.0, 1.0),)), envelope(frames(0.3), 0.02, 0.08, 0.05))
    parts.append((0.2, sparkle, 0.25))
    return mix(n, *parts)


def jump(variant):
    # A light "hop": a short upward glide; variants differ in register and overtone.
    base = (300, 360, 420)[variant]
    seconds = 0.17
    n = frames(seconds)
    body = osc(sweep(n, base, base * 2.1), ((1.0, 1.0), (2.0, (0.12, 0.2, 0.08)[variant])))
    return mul(body, envelope(n, 0.003, 0.06, 0.04))


def fall(variant):
    # A falling whistle; it fades away when the character lands.
    start, end, rate = ((1150, 380, 6.0), (1000, 330, 5.0), (1250, 430, 7.0))[variant]
    seconds = 1.2
    n = frames(seconds)
    pitch = vibrato(sweep(n, start, end), rate, 0.018)
    whistle = osc(pitch, ((1.0, 1.0), (2.0, 0.06)))
    breath = mul(filtered(noise(n, 20 + variant), "band", 2000, 1.5), [0.05] * n)
    return mul(mix(n, (0, whistle, 1.0), (0, breath, 1.0)), envelope(n, 0.04, 0.9, 0.15))


def boom(variant):
    # A round explosion: a deep thump under noise whose brightness closes quickly, and for the
    # second variant some debris crackle.
    seconds = 1.25
    n = frames(seconds)
    body = swept_filter(noise(n, 40 + variant), "low", sweep(n, (2600, 2000)[variant], 140), 0.8)
    body = mul(body, envelope(n, 0.003, (0.28, 0.34)[variant], 0.25))
    thump = mul(osc(sweep(frames(0.45), (95, 80)[variant], 38)), envelope(frames(0.45), 0.003, 0.14, 0.1))
    parts = [(0, body, 1.0), (0, thump, 1.4)]
    if variant == 1:
        rng = random.Random(99)
        crackle = [0.0] * n
        for _ in range(40):
            at = frames(rng.uniform(0.08, 0.7))
            amp = rng.uniform(0.3, 1.0)
            for k in range(frames(0.006)):
                if at + k < n:
                    crackle[at + k] += amp * math.sin(TWO_PI * 2500 * k / RATE) * math.exp(-k / (0.0015 * RATE))
        parts.append((0, filtered(crackle, "band", 2500, 1.0), 0.25))
    return mul(mix(n, *parts), envelope(n, 0.002, None, 0.2))


CLIPS = {
    "ButtonClick": button_click,
    "Win": win,
    "WinVoice": win_voice,
    "LoseVoice": lose_voice,
    "Teleport": teleport,
    "Drop": drop,
    "BombAttach": bomb_attach,
    "BombDeattach": bomb_deattach,
    "Booster": booster,
    "ArrowRotate": arrow_rotate,
    "Jump1": lambda: jump(0),
    "Jump2": lambda: jump(1),
    "Jump3": lambda: jump(2),
    "Fall1": lambda: fall(0),
    "Fall2": lambda: fall(1),
    "Fall3": lambda: fall(2),
    "Boom1": lambda: boom(0),
    "Boom2": lambda: boom(1),
}


# ---------------------------------------------------------------- the music loops

def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


class Loop:
    """A loop of `beats` beats at `bpm`, a whole number of samples per beat at MUSIC_RATE. Notes
    are added on the circle: what rings past the end continues at the start."""

    def __init__(self, bpm, beats):
        self.beat = int(round(MUSIC_RATE * 60.0 / bpm))
        self.n = self.beat * beats
        self.out = [0.0] * self.n

    def add(self, at_beat, samples, gain):
        start = int(round(at_beat * self.beat))
        n = self.n
        for i, v in enumerate(samples):
            self.out[(start + i) % n] += v * gain


def music_env(n, attack, decay, release):
    """Raised-cosine attack, exponential decay, raised-cosine release to exact silence at n."""
    a, r = max(1, int(attack * MUSIC_RATE)), max(1, int(release * MUSIC_RATE))
    out = []
    for i in range(n):
        g = raised(i / a) if i < a else 1.0
        if decay:
            g *= math.exp(-max(0, i - a) / (decay * MUSIC_RATE))
        if i >= n - r:
            g *= raised((n - 1 - i) / r)
        out.append(g)
    return out


def partials_wave(freq, n, partials):
    """Sum of sine partials (ratio, amplitude) below 0.45 of the music rate."""
    out = [0.0] * n
    for ratio, amp in partials:
        f = freq * ratio
        if f >= 0.45 * MUSIC_RATE:
            continue
        step = TWO_PI * f / MUSIC_RATE
        for i in range(n):
            out[i] += amp * math.sin(step * i)
    return out


def saw_partials(count, brightness=1.0):
    return [(k, (1.0 / k) ** (1.0 + 1.0 / brightness)) for k in range(1, count + 1)]


def pluck(note, seconds, bright=1.0, decay=0.18):
    n = int(seconds * MUSIC_RATE)
    return mul(partials_wave(midi(note), n, saw_partials(8, bright)), music_env(n, 0.004, decay, 0.03))


def bass(note, seconds, decay=0.35):
    n = int(seconds * MUSIC_RATE)
    return mul(partials_wave(midi(note), n, ((1, 1.0), (2, 0.35), (3, 0.12))), music_env(n, 0.006, decay, 0.03))


def pad(notes, seconds):
    """A soft chord: slightly detuned sine pairs under a slow swell."""
    n = int(seconds * MUSIC_RATE)
    out = [0.0] * n
    for note in notes:
        for detune in (-0.08, 0.08):
            wave = partials_wave(midi(note + detune), n, ((1, 1.0), (2, 0.2)))
            out = [a + b for a, b in zip(out, wave)]
    return mul(out, music_env(n, 0.35 * seconds, None, 0.45 * seconds))


def kick(seconds=0.22):
    n = int(seconds * MUSIC_RATE)
    out, p = [], 0.0
    for i in range(n):
        f = 45.0 + 80.0 * math.exp(-i / (0.03 * MUSIC_RATE))
        out.append(math.sin(p))
        p += TWO_PI * f / MUSIC_RATE
    return mul(out, music_env(n, 0.002, 0.08, 0.04))


def hat(seed, seconds=0.05):
    n = int(seconds * MUSIC_RATE)
    f = Biquad("high", 5000.0, 0.8, rate=MUSIC_RATE)
    return mul([f(x) for x in noise(n, seed)], music_env(n, 0.001, 0.015, 0.01))


def snare(seed, seconds=0.16):
    n = int(seconds * MUSIC_RATE)
    f = Biquad("band", 1800.0, 0.9, rate=MUSIC_RATE)
    body = partials_wave(190.0, n, ((1, 0.6), (1.5, 0.25)))
    return mul([f(x) + 0.5 * b for x, b in zip(noise(n, seed), body)], music_env(n, 0.002, 0.05, 0.03))


def menu_loop():
    """Calm, four bars at 112 bpm: C, A minor, F, G under a gentle arpeggio."""
    loop = Loop(112, 16)
    chords = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (59, 62, 67))]
    for bar, (root, tones) in enumerate(chords):
        at = bar * 4
        loop.add(at, pad(tones, 4 * loop.beat / MUSIC_RATE + 0.3), 0.10)
        loop.add(at, bass(root, 1.6), 0.30)
        loop.add(at + 2.5, bass(root + 7, 1.0), 0.20)
        arpeggio = [tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[1] + 12]
        for step in range(8):
            loop.add(at + step * 0.5, pluck(arpeggio[step % 4], 0.5, bright=0.8, decay=0.15), 0.11)
        for beat in range(4):
            loop.add(at + beat + 0.5, hat(bar * 8 + beat), 0.05)
    return loop.out


def match_loop():
    """Driving, four bars at 150 bpm in A minor: A minor, F, C, G with a running lead."""
    loop = Loop(150, 16)
    roots = [45, 41, 48, 43]
    lead = [69, 72, 76, 72, 69, 72, 74, 76]
    shifts = [0, -4, 3, -2]
    for bar, root in enumerate(roots):
        at = bar * 4
        for beat in range(4):
            loop.add(at + beat, kick(), 0.55)
            loop.add(at + beat + 0.5, hat(100 + bar * 8 + beat), 0.10)
            if beat in (1, 3):
                loop.add(at + beat, snare(200 + bar * 4 + beat), 0.28)
            for half in (0, 0.5):
                loop.add(at + beat + half, bass(root + (12 if half else 0), 0.2, decay=0.1), 0.30)
        for step in range(8):
            loop.add(at + step * 0.5, pluck(lead[step] + shifts[bar], 0.3, bright=1.2, decay=0.09), 0.12)
    return loop.out


MUSIC = {
    "MenuLoop": menu_loop,
    "MatchLoop": match_loop,
}


# ---------------------------------------------------------------- loudness and output

def k_weighted(samples, rate=RATE):
    shelf = Biquad("highshelf", 1681.97, 0.7071, 4.0, rate)
    high = Biquad("high", 38.13, 0.5, rate=rate)
    return [high(shelf(x)) for x in samples]


def loudness(samples, rate=RATE):
    """Loudest 400 ms window (100 ms hop) of K-weighted energy, in LUFS; the window is the clip
    itself when shorter, counted as 400 ms, since a short sound is heard as quieter."""
    weighted = k_weighted(samples, rate)
    window, hop = int(round(0.4 * rate)), int(round(0.1 * rate))
    squares = [x * x for x in weighted]
    best = 0.0
    start = 0
    while True:
        energy = sum(squares[start:start + window]) / window
        best = max(best, energy)
        if start + window >= len(squares):
            break
        start += hop
    return -0.691 + 10 * math.log10(best) if best > 0 else -200.0


def loop_loudness(samples, rate=MUSIC_RATE):
    """Mean K-weighted energy over one turn of a loop, in LUFS; measured on the second of two
    turns, so the weighting filters have settled as they have while the loop plays on."""
    weighted = k_weighted(samples + samples, rate)[len(samples):]
    energy = sum(x * x for x in weighted) / len(weighted)
    return -0.691 + 10 * math.log10(energy) if energy > 0 else -200.0


def db(v):
    return 20 * math.log10(v) if v > 0 else -200.0


def target(name):
    return TARGET_LUFS + (TICK_TRIM_LU if name in TICKS else 0.0)


def with_gain(samples, gain):
    peak = max(abs(x) for x in samples) * gain
    ceiling = 10 ** (PEAK_CEILING_DB / 20.0)
    if peak > ceiling:
        gain *= ceiling / peak
    return [x * gain for x in samples]


def normalised(name, samples):
    return with_gain(samples, 10 ** ((target(name) - loudness(samples)) / 20.0))


def normalised_loop(samples):
    return with_gain(samples, 10 ** ((TARGET_LUFS - loop_loudness(samples)) / 20.0))


def write_wav(path, samples, rate=RATE):
    data = bytearray()
    for x in samples:
        data += struct.pack("<h", int(round(max(-1.0, min(1.0, x)) * 32767)))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + bytes(data))


def read_wav(path):
    with open(path, "rb") as f:
        raw = f.read()
    data = raw[44:]
    return [v / 32767.0 for (v,) in struct.iter_unpack("<h", data)]


def figures(name, samples):
    peak = max(abs(x) for x in samples)
    edge = max(abs(samples[0]), abs(samples[-1]))
    print(f"{name:13s} {len(samples) / RATE:5.2f} s  {loudness(samples):6.1f} LUFS  peak {db(peak):5.1f} dBFS"
          f"  edges {db(edge) if edge else -200:7.1f} dBFS")


def loop_figures(name, samples):
    peak = max(abs(x) for x in samples)
    seam = abs(samples[0] - samples[-1])
    inner = max(abs(b - a) for a, b in zip(samples, samples[1:]))
    print(f"{name:13s} {len(samples) / MUSIC_RATE:5.2f} s  {loop_loudness(samples):6.1f} LUFS  "
          f"peak {db(peak):5.1f} dBFS  seam step {seam:.4f} (largest step inside {inner:.4f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="print the figures of the committed files")
    parser.add_argument("--out", default=ASSETS_DIR, help="folder for Sounds/ and Music/ (default: the assets)")
    parser.add_argument("names", nargs="*", help="only these clips or loops")
    args = parser.parse_args()
    names = args.names or list(CLIPS) + list(MUSIC)
    unknown = [n for n in names if n not in CLIPS and n not in MUSIC]
    if unknown:
        parser.error("no such clip or loop: " + ", ".join(unknown))
    for name in names:
        is_music = name in MUSIC
        folder = os.path.join(args.out, "Music" if is_music else "Sounds")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".wav")
        if not args.check:
            if is_music:
                write_wav(path, normalised_loop(MUSIC[name]()), MUSIC_RATE)
            else:
                write_wav(path, normalised(name, CLIPS[name]()))
        samples = read_wav(path)
        (loop_figures if is_music else figures)(name, samples)
    return 0


if __name__ == "__main__":
    sys.exit(main())
