"""Synthesises the shell's sounds as 16-bit mono WAV files.

Effects are short enveloped tones and filtered noise; the music is a calm
minor-key loop of plucked arpeggios over a soft pad whose notes all end
inside the loop, so that it repeats without a click. The noise is seeded,
so every build writes the same bytes.
"""

import math
import os
import random
import struct
import wave

RATE = 22050


def _env(i, n, attack=0.005, release=None):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if release is None:
        return a
    left = (n - i) / RATE
    return a * min(1.0, left / release)


def _write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        peak = max(1e-9, max(abs(s) for s in samples))
        scale = min(1.0, 0.89 / peak) * 32767
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * scale)) for s in samples))


def _tone(freq, seconds, decay, harmonics=(1.0,), attack=0.003):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(v * math.exp(-t / decay) * _env(i, n, attack, 0.004))
    return out


def _mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def _delay(track, seconds):
    return [0.0] * int(RATE * seconds) + track


def ui_click():
    return _mix(_tone(1900, 0.05, 0.008, (1.0, 0.3)), _tone(950, 0.05, 0.012))


def dial_click():
    rnd = random.Random(7)
    n = int(RATE * 0.03)
    noise = [rnd.uniform(-1, 1) * math.exp(-i / (RATE * 0.003)) for i in range(n)]
    return _mix(_tone(2600, 0.03, 0.004), [0.5 * v for v in noise])


def arrow():
    n = int(RATE * 0.16)
    out, phase = [], 0.0
    for i in range(n):
        f = 520 + 480 * (i / n)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * 0.8 * _env(i, n, 0.01, 0.08))
    return out


def item_collect():
    notes = [(880.0, 0.0), (1108.7, 0.06), (1318.5, 0.12), (1760.0, 0.18)]
    return _mix(*[_delay(_tone(f, 0.3, 0.09, (1.0, 0.25, 0.1)), d) for f, d in notes])


def slide():
    rnd = random.Random(11)
    n = int(RATE * 0.42)
    out, low = [], 0.0
    for i in range(n):
        low += 0.08 * (rnd.uniform(-1, 1) - low)  # a simple low-pass: a rumble, not a hiss
        out.append(low * 3.0 * _env(i, n, 0.06, 0.12))
    thump = _delay(_tone(110, 0.12, 0.04, (1.0, 0.5)), 0.3)
    return _mix(out, thump)


def music():
    """16 seconds at 60 beats a minute: A minor, F, C, G, one chord per four beats."""
    seconds = 16.0
    n = int(RATE * seconds)
    out = [0.0] * n
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (130.81, 164.81, 196.0), (196.0, 246.94, 293.66)]

    def add(track, start):
        s = int(start * RATE)
        for i, v in enumerate(track):
            if s + i < n:
                out[s + i] += v

    for c, chord in enumerate(chords):
        t0 = c * 4.0
        # Pad: the chord held softly for the bar, fading in and out.
        pad_n = int(RATE * 3.9)
        pad = []
        for i in range(pad_n):
            t = i / RATE
            v = sum(math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t) for f in chord)
            pad.append(0.05 * v * _env(i, pad_n, 0.8, 1.2))
        add(pad, t0)
        # Bass on the first beat.
        add([0.35 * v for v in _tone(chord[0] / 2, 3.5, 1.2, (1.0, 0.4))], t0)
        # Plucked arpeggio in eighths, up and back down.
        order = [0, 1, 2, 1, 0, 1, 2, 1]
        for k in range(8):
            f = chord[order[k]] * 2
            add([0.16 * v for v in _tone(f, 0.45, 0.18, (1.0, 0.35, 0.12))], t0 + k * 0.5)
    return out


SOUNDS = [
    ("uiclick", ui_click),
    ("click", dial_click),
    ("arrowsnd", arrow),
    ("itemcollect", item_collect),
    ("slide", slide),
    ("soundBg", music),
]


def write_all(out_dir):
    """Writes every sound into out_dir; returns (linkage name, file name) pairs."""
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name, make in SOUNDS:
        file = name + ".wav"
        _write(os.path.join(out_dir, file), make())
        written.append((name, file))
    return written
