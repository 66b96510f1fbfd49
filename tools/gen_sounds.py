#!/usr/bin/env python3
"""Synthesises the content pack's sounds as 16-bit mono WAV files.

Everything is made here from sines, envelopes and seeded noise, so the same script always
writes the same bytes: `gen_sounds.py DIR` writes them into DIR, `gen_sounds.py --check DIR`
fails when a file in DIR differs from what it would write.
"""
import io
import math
import os
import struct
import sys
import wave


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((steps[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


class Noise:
    """A small seeded generator, so the noise is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def tone(rate, seconds, freq, attack, decay, level=1.0, partials=((1, 1.0),)):
    """A note with a linear attack and an exponential decay, as a list of samples."""
    out = []
    for i in range(int(rate * seconds)):
        t = i / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay)
        s = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials)
        out.append(level * env * s)
    return out


def mix(total, *parts):
    """Sums (start seconds, samples, rate) parts into one buffer of `total` samples."""
    out = [0.0] * total
    for start, samples, rate in parts:
        at = int(start * rate)
        for i, s in enumerate(samples):
            if at + i < total:
                out[at + i] += s
    return out


def click(rate):
    # A short knock: a bright blip with a little noise at the front.
    noise = Noise(7)
    blip = tone(rate, 0.05, 2200, 0.0005, 0.008, 0.6, ((1, 1.0), (2, 0.3)))
    return [s + (0.25 * noise.next() * math.exp(-i / (rate * 0.002))) for i, s in enumerate(blip)]


def purchase(rate):
    bell = ((1, 1.0), (2, 0.4), (3, 0.15))
    n = int(rate * 0.6)
    return mix(n, (0.0, tone(rate, 0.6, note("E6"), 0.002, 0.12, 0.45, bell), rate),
               (0.09, tone(rate, 0.5, note("B6"), 0.002, 0.15, 0.45, bell), rate))


def stage_clear(rate):
    bell = ((1, 1.0), (2, 0.3))
    notes = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36)]
    n = int(rate * 1.2)
    parts = [(start, tone(rate, 1.2 - start, note(name), 0.004, 0.25 if name != "C6" else 0.45, 0.3, bell), rate)
             for name, start in notes]
    return mix(n, *parts)


def dig_hiss(rate):
    # Low-passed noise under a slow wobble; ends where it starts, so it can loop.
    noise = Noise(11)
    n = int(rate * 0.5)
    out, y = [], 0.0
    for i in range(n):
        y += 0.25 * (noise.next() - y)
        wobble = 0.75 + 0.25 * math.sin(2 * math.pi * 4 * i / n)
        fade = min(1.0, i / (rate * 0.01), (n - i) / (rate * 0.01))
        out.append(0.5 * y * wobble * fade)
    return out


def music_loop(rate):
    # Two bars of a plucked melody over a bass, 120 beats a minute, that loop seamlessly.
    beat = 0.5
    melody = ["C5", "E5", "G5", "E5", "F4", "A4", "G4", "B4"]
    bass = ["C3", "G2"]
    n = int(rate * beat * len(melody))
    parts = []
    for i, name in enumerate(melody):
        parts.append((i * beat, tone(rate, beat, note(name), 0.005, 0.18, 0.22, ((1, 1.0), (2, 0.25))), rate))
    for i, name in enumerate(bass):
        parts.append((i * 4 * beat, tone(rate, 4 * beat, note(name), 0.01, 0.9, 0.25), rate))
    return mix(n, *parts)


SOUNDS = {
    "click.wav": (44100, click),
    "purchase.wav": (44100, purchase),
    "stage_clear.wav": (44100, stage_clear),
    "dig_hiss.wav": (22050, dig_hiss),
    "music_loop.wav": (22050, music_loop),
}


def wav_bytes(rate, samples):
    # The last 5 ms fade to silence, so no sound ends (or loops) on a step.
    tail = min(len(samples), int(rate * 0.005))
    samples = samples[:len(samples) - tail] + [s * (tail - 1 - i) / tail for i, s in enumerate(samples[-tail:])]
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767))) for s in samples)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    return buf.getvalue()


def same_sound(path, data):
    """Whether the file holds this sound: the same header, samples within one step (another
    maths library may round a sine the other way)."""
    try:
        old = open(path, "rb").read()
    except OSError:
        return False
    if len(old) != len(data) or old[:44] != data[:44]:
        return False
    a = struct.unpack("<%dh" % ((len(old) - 44) // 2), old[44:])
    b = struct.unpack("<%dh" % ((len(data) - 44) // 2), data[44:])
    return all(abs(x - y) <= 1 for x, y in zip(a, b))


def main(argv):
    check = "--check" in argv
    dirs = [a for a in argv if not a.startswith("--")]
    if len(dirs) != 1:
        sys.exit("usage: gen_sounds.py [--check] DIR")
    folder = dirs[0]
    os.makedirs(folder, exist_ok=True)
    stale = []
    for name, (rate, make) in SOUNDS.items():
        data = wav_bytes(rate, make(rate))
        path = os.path.join(folder, name)
        if check:
            if not same_sound(path, data):
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        sys.exit("not what tools/gen_sounds.py makes: " + ", ".join(stale))


if __name__ == "__main__":
    main(sys.argv[1:])
