#!/usr/bin/env python3
"""Puts a null-sink recording on the monotonic clock, finds its click onsets and pairs them with
the key presses an XInput2 listener saw.

    latency.py RUN_DIR [--correction-ms C] [--window-s W]

RUN_DIR holds rec.wav and rec.wav.map (pa-rec-ts), keys.log (xi2-raw-keys), phases.txt
("name count" lines: the presses of each phase, in order) and optionally exec_ns (the monotonic
time the program was exec'd) and clicks.log (ref-clicker). Prints "key value" lines.

Clock: after every 2 ms read the recorder notes (N_i frames so far, t_i). t_i - N_i/rate can only
be later than the true time of frame 0 (data arrives after it is rendered), so its minimum over
each window is the best estimate; the sink hands data over a render block ahead of its time, so
the block length (C, 2 ms: the recorder's fragment sets it) is added back. Windows are
interpolated, which removes the null sink's clock drift.
"""
import array
import statistics
import sys
import wave

RATE = 48000


def read_map(path):
    points = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                points.append((int(parts[0]), int(parts[1])))
    return points


class Timeline:
    """Monotonic time (ns) of a recording frame, from the recorder's read timestamps."""

    def __init__(self, points, correction_ns, window_s):
        window = int(RATE * window_s)
        best = {}
        for frames, t in points:
            offset = t - frames * 1_000_000_000 // RATE
            w = frames // window
            if w not in best or offset < best[w][1]:
                best[w] = (frames, offset)
        self.anchors = sorted(best.values())
        self.correction = correction_ns
        self.steps = []
        for (f0, o0), (f1, o1) in zip(self.anchors, self.anchors[1:]):
            if abs(o1 - o0) > 1_000_000:
                self.steps.append(((f1 / RATE), (o1 - o0) / 1e6))

    def at(self, frame):
        a = self.anchors
        if not a:
            raise SystemExit("the recording has no timestamps")
        if frame <= a[0][0]:
            offset = a[0][1]
        elif frame >= a[-1][0]:
            offset = a[-1][1]
        else:
            lo, hi = 0, len(a) - 1
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if a[mid][0] <= frame:
                    lo = mid
                else:
                    hi = mid
            (f0, o0), (f1, o1) = a[lo], a[hi]
            offset = o0 + (o1 - o0) * (frame - f0) / (f1 - f0)
        return frame * 1_000_000_000 / RATE + offset + self.correction


def read_peaks(path):
    """Per frame, the larger absolute value of the two channels (16-bit stereo)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise SystemExit("expected 16-bit 48 kHz")
        channels = w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    if channels == 1:
        return samples
    left, right = samples[0::2], samples[1::2]
    return array.array("i", map(max, map(abs, left), map(abs, right)))


def onsets(peaks, threshold=0.02, quiet_ms=20, refractory_ms=25):
    """First frame of each sound: a 1 ms block reaching the threshold after quiet_ms below half
    of it; inside the block, the first frame above a quarter of the threshold."""
    block = RATE // 1000
    level = int(threshold * 32768)
    blocks = [max(peaks[i : i + block]) for i in range(0, len(peaks) - block + 1, block)]
    found, last = [], -10**9
    for b, peak in enumerate(blocks):
        if peak < level or b - last < refractory_ms:
            continue
        before = blocks[max(0, b - quiet_ms) : b]
        if before and max(before) >= level // 2:
            continue
        start = (b - 1) * block if b > 0 else 0
        frame = next(i for i in range(start, (b + 1) * block) if peaks[i] >= level // 4)
        found.append(frame)
        last = b
    return found


def read_keys(path):
    presses = []
    with open(path) as f:
        for line in f:
            if line.startswith("press "):
                fields = dict(p.split("=", 1) for p in line.split()[1:])
                presses.append(int(fields["mono_ns"]))
    return presses


def read_phases(path):
    phases = []
    with open(path) as f:
        for line in f:
            name, count = line.split()
            phases.append((name, int(count)))
    return phases


def pctl(values, p):
    s = sorted(values)
    if not s:
        return float("nan")
    k = (len(s) - 1) * p / 100.0
    lo = int(k)
    hi = min(lo + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (k - lo)


def pair(presses, sounds, limit_ns):
    """One sound per press, in order, when the counts agree and each sound follows its press (a
    slow sound can land after the next press); otherwise each sound goes to the latest press
    before it and a press keeps only its first sound."""
    if len(sounds) == len(presses) and all(s > p for p, s in zip(presses, sounds)):
        return [(s - p) / 1e6 for p, s in zip(presses, sounds)], 0
    latency = [None] * len(presses)
    extra = 0
    j = 0
    for t in sounds:
        while j + 1 < len(presses) and presses[j + 1] <= t:
            j += 1
        if not presses or presses[j] > t or t - presses[j] > limit_ns or latency[j] is not None:
            extra += 1
            continue
        latency[j] = (t - presses[j]) / 1e6
    return latency, extra


def describe(name, values, out):
    got = [v for v in values if v is not None]
    out.append("%s_presses %d" % (name, len(values)))
    out.append("%s_missed %d" % (name, len(values) - len(got)))
    if got:
        out.append(
            "%s_ms median %.2f p99 %.2f p1 %.2f min %.2f max %.2f mean %.2f"
            % (name, pctl(got, 50), pctl(got, 99), pctl(got, 1), min(got), max(got), statistics.fmean(got))
        )


def main():
    args = sys.argv[1:]
    run = args[0]
    correction_ms, window_s = 2.0, 0.5
    if "--correction-ms" in args:
        correction_ms = float(args[args.index("--correction-ms") + 1])
    if "--window-s" in args:
        window_s = float(args[args.index("--window-s") + 1])
    timeline = Timeline(read_map(run + "/rec.wav.map"), correction_ms * 1e6, window_s)
    sounds = [timeline.at(f) for f in onsets(read_peaks(run + "/rec.wav"))]
    presses = read_keys(run + "/keys.log")
    phases = read_phases(run + "/phases.txt")
    out = ["sounds %d" % len(sounds), "key_presses %d" % len(presses)]
    out.append("timeline_steps_over_1ms %s" % (" ".join("%.1fs:%+.2fms" % s for s in timeline.steps) or "none"))

    try:
        with open(run + "/exec_ns") as f:
            exec_ns = int(f.read().strip())
    except OSError:
        exec_ns = None

    start = 0
    table = ["phase\tindex\tseconds\tlatency_ms"]
    for name, count in phases:
        mine = presses[start : start + count]
        following = presses[start + count] if start + count < len(presses) else float("inf")
        start += count
        lo = mine[0] if mine else 0
        inside = [t for t in sounds if lo <= t < following]
        if name == "startup":
            # The first sound after exec, and the tap it answers (taps are 30 ms apart).
            first = next((t for t in sounds if exec_ns is not None and t > exec_ns), None)
            if first is None or exec_ns is None:
                out.append("startup_to_first_sound_ms none")
                continue
            out.append("startup_to_first_sound_ms %.1f" % ((first - exec_ns) / 1e6))
            before = [p for p in mine if p <= first]
            if before:
                out.append("startup_first_heard_tap_ms %.1f (tap %d of %d, its latency %.1f ms)"
                           % ((before[-1] - exec_ns) / 1e6, len(before), len(mine), (first - before[-1]) / 1e6))
            continue
        latency, extra = pair(mine, inside, 150e6)
        describe(name, latency, out)
        table.extend("%s\t%d\t%.3f\t%s" % (name, i, (p - mine[0]) / 1e9, "-" if v is None else "%.2f" % v)
                     for i, (p, v) in enumerate(zip(mine, latency)))
        if name == "after_silence" and latency:
            out.append("after_silence_first_ms %s" % ("%.2f" % latency[0] if latency[0] is not None else "missed"))
        if extra:
            out.append("%s_unpaired_sounds %d" % (name, extra))

    try:
        clicks = []
        with open(run + "/clicks.log") as f:
            for line in f:
                if line.startswith("click "):
                    fields = dict(p.split("=", 1) for p in line.split()[1:])
                    clicks.append((int(fields["key_ns"]), int(fields["predicted_ns"])))
    except OSError:
        clicks = []
    if clicks:
        # Alignment check: the recorded onset of each click minus where the server said it lands.
        residual, j = [], 0
        for t in sounds:
            best = min(clicks, key=lambda c: abs(c[1] - t))
            if abs(best[1] - t) < 30e6:
                residual.append((t - best[1]) / 1e6)
        if residual:
            out.append(
                "clock_check_ms n %d median %.2f p5 %.2f p25 %.2f p75 %.2f p95 %.2f"
                % (len(residual), pctl(residual, 50), pctl(residual, 5), pctl(residual, 25), pctl(residual, 75),
                   pctl(residual, 95))
            )
        write_wait = [(p - k) / 1e6 for k, p in clicks]
        out.append("ref_predicted_minus_key_ms median %.2f" % pctl(write_wait, 50))
    with open(run + "/presses.tsv", "w") as f:
        f.write("\n".join(table) + "\n")
    print("\n".join(out))


if __name__ == "__main__":
    main()
