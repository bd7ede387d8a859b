#!/usr/bin/env python3
"""Finds the sound onsets in a recording and names the pure tone each one carries.

    analyse.py REC.wav [FREQ ...]   prints one line per onset: "<seconds> <frequency> <peak>"
"""
import math
import struct
import sys
import wave


def read_mono(path):
    with wave.open(path, "rb") as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise SystemExit("expected 16-bit samples")
    count = len(raw) // 2
    ints = struct.unpack("<%dh" % count, raw[: count * 2])
    mono = [sum(ints[i : i + channels]) / (channels * 32768.0) for i in range(0, len(ints) - channels + 1, channels)]
    return rate, mono


def goertzel(block, rate, freq):
    k = 2.0 * math.cos(2.0 * math.pi * freq / rate)
    s1 = s2 = 0.0
    for x in block:
        s1, s2 = x + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


def onsets(rate, mono, threshold=0.01, refractory=0.06):
    block = rate // 1000
    found, last, previous = [], -1.0, 0.0
    for start in range(0, len(mono) - block, block):
        peak = max(abs(x) for x in mono[start : start + block])
        t = start / rate
        if peak >= threshold and peak > 4 * previous and t - last > refractory:
            found.append(start)
            last = t
        previous = max(previous * 0.8, peak)
    return found


def main():
    path = sys.argv[1]
    freqs = [float(f) for f in sys.argv[2:]] or [300.0, 500.0, 1000.0, 2000.0]
    rate, mono = read_mono(path)
    for start in onsets(rate, mono):
        window = mono[start : start + int(rate * 0.04)]
        best = max(freqs, key=lambda f: goertzel(window, rate, f))
        peak = max(abs(x) for x in window)
        print("%.4f %g %.3f" % (start / rate, best, peak))


if __name__ == "__main__":
    main()
