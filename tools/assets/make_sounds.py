#!/usr/bin/env python3
"""Synthesises the answer sounds into resources/sound/.

Three short rising chimes for a right answer and two soft low tones for a
wrong one, built from sine partials with a soft attack and an exponential
decay. The WAV files are written directly (44.1 kHz, 16-bit mono); the MP3
files are encoded from the same samples with `lame` (Debian package lame).

    tools/assets/make_sounds.py [OUTPUT_FOLDER]

The output is the same on every run, so the committed files can be checked
against it.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 0.7  # highest sample, as a fraction of full scale: headroom for the MP3 encoder


def envelope(t, attack, decay):
    """A soft attack (raised cosine over `attack` seconds) and an exponential decay."""
    if t < 0:
        return 0.0
    rise = 0.5 - 0.5 * math.cos(math.pi * t / attack) if t < attack else 1.0
    return rise * math.exp(-t / decay)


def bell(t, freq, decay, partials=((1.0, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.06))):
    """A bell-like note: a few partials, the higher ones fading faster."""
    if t < 0:
        return 0.0
    value = 0.0
    for ratio, weight in partials:
        value += weight * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t * (ratio - 1) * 3.0)
    return value * envelope(t, 0.006, decay)


def render(duration, voice):
    """Samples of `voice(t)` over `duration` seconds, faded to silence in the last 30 ms."""
    count = int(duration * RATE)
    samples = []
    for n in range(count):
        t = n / RATE
        value = voice(t)
        tail = (count - n) / RATE
        if tail < 0.03:
            value *= tail / 0.03
        samples.append(value)
    return samples


def tone_glide(duration, start_freq, end_freq, harmonics, attack, decay, tremolo=0.0):
    """A tone sliding from `start_freq` to `end_freq`, with `harmonics` as
    (number, weight) pairs and an optional amplitude tremolo in Hz."""
    count = int(duration * RATE)
    phase = 0.0
    out = []
    for n in range(count):
        t = n / RATE
        progress = n / count
        freq = start_freq * (end_freq / start_freq) ** progress
        phase += 2 * math.pi * freq / RATE
        value = sum(weight * math.sin(number * phase) for number, weight in harmonics)
        if tremolo:
            value *= 0.8 + 0.2 * math.sin(2 * math.pi * tremolo * t)
        out.append(value * envelope(t, attack, decay))
    return out


def mix(length, *parts):
    """Adds (offset seconds, samples) parts into one list of `length` seconds."""
    out = [0.0] * int(length * RATE)
    for offset, samples in parts:
        start = int(offset * RATE)
        for i, value in enumerate(samples):
            if start + i < len(out):
                out[start + i] += value
    return out


def normalise(samples):
    top = max(abs(s) for s in samples) or 1.0
    return [s * PEAK / top for s in samples]


def fade_out(samples, seconds=0.03):
    count = int(seconds * RATE)
    for i in range(min(count, len(samples))):
        samples[-1 - i] *= i / count
    return samples


# The five sounds -----------------------------------------------------------

def right_answer_1():
    """Two bell notes a fifth apart, C6 then G6."""
    return mix(0.75,
               (0.0, render(0.75, lambda t: bell(t, 1046.5, 0.22))),
               (0.12, render(0.63, lambda t: 1.1 * bell(t, 1568.0, 0.25))))


def right_answer_3():
    """A rising G major arpeggio, G5 B5 D6, landing on G6."""
    notes = [(0.0, 784.0), (0.09, 987.8), (0.18, 1174.7), (0.27, 1568.0)]
    marimba = ((1.0, 1.0), (3.93, 0.18), (9.2, 0.04))
    parts = []
    for i, (offset, freq) in enumerate(notes):
        decay = 0.12 if i < len(notes) - 1 else 0.3
        parts.append((offset, render(0.85 - offset, lambda t, f=freq, d=decay: bell(t, f, d, marimba))))
    return mix(0.85, *parts)


def right_answer_4():
    """A quick upward sweep, A5 to A6, that rings out as a bright two-note chord."""
    sweep = tone_glide(0.16, 880.0, 1760.0, ((1, 1.0), (2, 0.2)), 0.01, 0.5)
    chord = render(0.5, lambda t: bell(t, 1760.0, 0.2) + 0.6 * bell(t, 2637.0, 0.16))
    return mix(0.62, (0.0, [0.6 * s for s in sweep]), (0.12, chord))


def wrong_answer_1():
    """Two soft low tones stepping down, "uh-oh": G3 then E-flat 3."""
    voice = ((1, 1.0), (2, 0.35), (3, 0.2), (4, 0.1), (5, 0.05))
    first = tone_glide(0.22, 196.0, 192.0, voice, 0.02, 0.35)
    second = tone_glide(0.34, 155.6, 146.8, voice, 0.02, 0.3)
    return mix(0.6, (0.0, first), (0.22, second))


def wrong_answer_2():
    """A short, gentle low buzz that sags in pitch."""
    voice = ((1, 1.0), (3, 0.3), (5, 0.15), (7, 0.07))
    return tone_glide(0.45, 150.0, 120.0, voice, 0.025, 0.3, tremolo=14.0)


SOUNDS = {
    "right-answer-1.mp3": right_answer_1,
    "right-answer-3.wav": right_answer_3,
    "right-answer-4.wav": right_answer_4,
    "wrong-answer-1.mp3": wrong_answer_1,
    "wrong-answer-2.mp3": wrong_answer_2,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", round(s * 32767)) for s in samples))


def write_mp3(path, samples):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "source.wav")
        write_wav(source, samples)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", source, path], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "sound")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = fade_out(normalise(make()))
        path = os.path.join(folder, name)
        (write_mp3 if name.endswith(".mp3") else write_wav)(path, samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
