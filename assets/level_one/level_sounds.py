"""Synthesises level 1's own sounds as 16-bit mono WAV files, with the tone
and envelope helpers of the shell's sounds.py.

The effects are short and each has a shape of its own: "but1" a soft wooden
knock for buttons, "but2" a bright tick for dial and sequence taps, "fit" a
low thud with a ringing chord for an item that found its place, and
"itemcollect" a rising sparkle. The music "bgSound" is a calm loop in D
dorian, slower and warmer than the shell's, whose notes all end inside the
loop so that it repeats without a click. Noise is seeded, so every build
writes the same bytes.
"""

import math
import os
import random

import sounds as base

RATE = base.RATE


def but1():
    rnd = random.Random(3)
    n = int(RATE * 0.07)
    knock = [rnd.uniform(-1, 1) * math.exp(-i / (RATE * 0.004)) * 0.4 for i in range(n)]
    return base._mix(base._tone(420, 0.09, 0.025, (1.0, 0.5, 0.2)), knock)


def but2():
    return base._mix(base._tone(3100, 0.04, 0.006), base._tone(1550, 0.04, 0.01, (0.6,)))


def fit():
    thud = base._tone(98, 0.25, 0.06, (1.0, 0.6, 0.3))
    chord = [base._delay(base._tone(f, 0.5, 0.16, (1.0, 0.2)), 0.05) for f in (523.25, 659.25, 783.99)]
    return base._mix(thud, *[[0.45 * v for v in c] for c in chord])


def itemcollect():
    notes = [(1046.5, 0.0), (1318.5, 0.05), (1568.0, 0.10), (2093.0, 0.15), (2637.0, 0.20)]
    return base._mix(*[base._delay([0.7 * v for v in base._tone(f, 0.25, 0.07, (1.0, 0.15))], d) for f, d in notes])


def bg_sound():
    """24 seconds at 50 beats a minute: Dm, G, C, Am, one chord per four beats."""
    beat = 60.0 / 50.0
    bar = 4 * beat
    chords = [(146.83, 174.61, 220.0), (196.0, 246.94, 293.66), (130.81, 164.81, 196.0), (220.0, 261.63, 329.63)]
    tracks = []
    for c, chord in enumerate(chords):
        t0 = c * bar
        pad_n = int(RATE * (bar - 0.15))
        pad = [0.045 * sum(math.sin(2 * math.pi * f * i / RATE) + 0.2 * math.sin(6 * math.pi * f * i / RATE)
                           for f in chord) * base._env(i, pad_n, 1.2, 1.6) for i in range(pad_n)]
        tracks.append(base._delay(pad, t0))
        tracks.append(base._delay([0.3 * v for v in base._tone(chord[0] / 2, bar - 0.3, 1.8, (1.0, 0.3))], t0))
        # A slow bell melody, one note a beat, on the chord's tones.
        for k, tone in enumerate([2, 1, 0, 1]):
            bell = base._tone(chord[tone] * 4, beat * 0.95, 0.5, (1.0, 0.4, 0.1))
            tracks.append(base._delay([0.09 * v for v in bell], t0 + k * beat))
    # Every note ends inside the loop, so it repeats without a click; the
    # loop lasts exactly its four bars.
    n = int(RATE * 4 * bar)
    out = base._mix(*tracks)[:n]
    return out + [0.0] * (n - len(out))


SOUNDS = [
    ("but1", but1),
    ("but2", but2),
    ("fit", fit),
    ("itemcollect", itemcollect),
    ("bgSound", bg_sound),
]


def write_all(out_dir):
    """Writes every sound into out_dir; returns (linkage name, file name) pairs."""
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name, make in SOUNDS:
        file = name + ".wav"
        base._write(os.path.join(out_dir, file), make())
        written.append((name, file))
    return written
