#!/usr/bin/env python3
"""The game's real audio-device path, end to end: sandgame opens OpenAL Soft's wave-file
writer as its default device while the autoplay bot plays stage 1 at real-time speed, and
the written file must hold the click of each feedback button (POWER, MAGNET, NEXT) at the
time the bot tapped it, and silence between the clicks.

Usage: check_wave_device.py PATH/TO/sandgame. Takes a little over a minute (the bot's game
time). Exits 0 when every check passed.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

FEEDBACK = ("button_power", "button_magnet", "button_next")
LOUD = 0.01        # a sample this loud or louder is sound
GAP = 0.25         # seconds of quiet that separate two bursts
TOLERANCE = 0.15   # seconds between a tap and its click, after the run's offset


def read_wav(path):
    """(rate, channels, samples as floats) of a PCM or float WAV, plain or extensible. The
    sizes in the header may be stale: the data runs to the end of the file."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    at, fmt, body = 12, None, None
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if cid == b"fmt ":
            fmt = data[at + 8:at + 8 + size]
        elif cid == b"data":
            body = data[at + 8:]
            break
        at += 8 + size + (size & 1)
    if fmt is None or body is None:
        raise ValueError("no fmt or data chunk")
    tag, channels, rate, _, align, bits = struct.unpack("<HHIIHH", fmt[:16])
    if tag == 0xFFFE:
        tag = struct.unpack("<H", fmt[24:26])[0]
    body = body[:len(body) - len(body) % align]
    count = len(body) // (bits // 8)
    if tag == 3 and bits == 32:
        samples = struct.unpack("<%df" % count, body)
    elif tag == 1 and bits == 16:
        samples = [s / 32768.0 for s in struct.unpack("<%dh" % count, body)]
    elif tag == 1 and bits == 8:
        samples = [(b - 128) / 128.0 for b in body]
    else:
        raise ValueError("format %d with %d bits" % (tag, bits))
    return rate, channels, samples


def bursts(rate, channels, samples):
    """Start times (seconds) of the runs of sound."""
    starts, last = [], None
    for frame in range(len(samples) // channels):
        if max(abs(samples[frame * channels + c]) for c in range(channels)) < LOUD:
            continue
        t = frame / rate
        if last is None or t - last > GAP:
            starts.append(t)
        last = t
    return starts


def main(argv):
    if len(argv) != 1:
        sys.exit(__doc__)
    game = os.path.abspath(argv[0])
    with tempfile.TemporaryDirectory(prefix="sandgame-wave-") as tmp:
        out = os.path.join(tmp, "out.wav")
        conf = os.path.join(tmp, "alsoft.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\n[wave]\nfile = %s\n" % out)
        env = dict(os.environ, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave")
        run = subprocess.run([game, "--headless", "--autoplay", "--realtime"], env=env, capture_output=True,
                             text=True, timeout=600)
        log = run.stdout + run.stderr
        if run.returncode != 0:
            sys.exit("sandgame --autoplay failed:\n" + log[-4000:])
        if "mixing on the loopback device" in log:
            sys.exit("sandgame did not open the wave writer as its device:\n" + log[-4000:])
        taps = [float(m.group(1)) for m in re.finditer(r"autoplay: ([0-9.]+) s: tapped \S*(%s)" % "|".join(FEEDBACK),
                                                           log)]
        if len(taps) != len(FEEDBACK):
            sys.exit("expected taps on %s, found %d:\n%s" % (", ".join(FEEDBACK), len(taps), log[-4000:]))
        rate, channels, samples = read_wav(out)
        found = bursts(rate, channels, samples)
        print("wave device: %d Hz, %d channels, %.1f s; taps at %s s; sound at %s s" % (
            rate, channels, len(samples) / channels / rate, ", ".join("%.2f" % t for t in taps),
            ", ".join("%.2f" % t for t in found)))
        if len(found) != len(taps):
            sys.exit("expected %d clicks in the file, heard %d" % (len(taps), len(found)))
        # The file starts when the device opens, a little before the game's first frame.
        offset = found[0] - taps[0]
        if not -0.5 <= offset <= 3.0:
            sys.exit("the first click is %.2f s from its tap" % offset)
        for tap, heard in zip(taps, found):
            if abs(heard - (tap + offset)) > TOLERANCE:
                sys.exit("the click of the tap at %.2f s sounds at %.2f s, expected %.2f s" % (
                    tap, heard, tap + offset))
    print("wave device: every click at its tap")


if __name__ == "__main__":
    main(sys.argv[1:])
