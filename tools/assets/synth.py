# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A small additive synthesiser for the game's sounds (standard library only).

Instruments are sums of harmonics read from single-cycle tables, with an
envelope, an optional vibrato and a brightness that moves between a dark and a
bright table. Everything renders into plain Python lists of floats; noise comes
from a seeded generator, so every run writes the same samples.
"""

import math
import random
import struct
import wave

TABLE_SIZE = 4096


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C5', 'Bb4', 'F#3' -> MIDI note number (C4 = 60)."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "b#":
        pitch += -1 if rest[0] == "b" else 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


class Timbre:
    """Harmonic amplitudes for the dark and the bright end of an instrument."""

    def __init__(self, dark, bright):
        self.dark = dark
        self.bright = bright
        self._tables = {}

    def tables(self, frequency, rate):
        """Band-limited tables: no harmonic above 0.45 of the sample rate."""
        limit = max(1, int(rate * 0.45 / frequency))
        if limit not in self._tables:
            self._tables[limit] = (self._table(self.dark[:limit]), self._table(self.bright[:limit]))
        return self._tables[limit]

    @staticmethod
    def _table(amplitudes):
        table = [0.0] * TABLE_SIZE
        for number, amplitude in enumerate(amplitudes, start=1):
            if amplitude == 0:
                continue
            step = 2.0 * math.pi * number / TABLE_SIZE
            for i in range(TABLE_SIZE):
                table[i] += amplitude * math.sin(step * i)
        return table


def brass_harmonics(count, tilt):
    return [1.0 / (n ** tilt) for n in range(1, count + 1)]


TRUMPET = Timbre(brass_harmonics(4, 1.6), [1.0, 0.9, 0.8, 0.7, 0.55, 0.45, 0.35, 0.28, 0.2, 0.15, 0.1, 0.07])
CLARINET = Timbre([1.0, 0.02, 0.3, 0.01, 0.08], [1.0, 0.05, 0.55, 0.04, 0.35, 0.03, 0.2, 0.02, 0.1])
TUBA = Timbre([1.0, 0.5, 0.2, 0.08], [1.0, 0.75, 0.5, 0.32, 0.2, 0.12, 0.07])
HORN = Timbre([1.0, 0.35, 0.15, 0.05], [1.0, 0.55, 0.35, 0.2, 0.12, 0.06])
TROMBONE = Timbre([1.0, 0.3, 0.1, 0.03], [1.0, 0.95, 0.85, 0.7, 0.6, 0.5, 0.4, 0.3, 0.22, 0.15, 0.1, 0.06])


def envelope(i, length, attack, decay, sustain, release):
    """Attack-decay-sustain over the note's `length` samples, then a release."""
    if i < attack:
        return i / attack
    if i < attack + decay:
        return 1.0 - (1.0 - sustain) * (i - attack) / decay
    if i < length:
        return sustain
    return sustain * max(0.0, 1.0 - (i - length) / release)


def tone(timbre, frequency, seconds, rate, attack=0.02, decay=0.08, sustain=0.75, release=0.06,
         vibrato=0.0, vibrato_rate=5.5, vibrato_delay=0.15, brightness=None, glide=None):
    """One note: a list of samples `seconds` long plus its release.

    brightness(t, envelope) -> 0..1 mixes the dark and bright tables;
    glide(t) -> a pitch factor (for slides)."""
    dark, bright = timbre.tables(frequency, rate)
    length = int(seconds * rate)
    a, d, r = max(1, int(attack * rate)), max(1, int(decay * rate)), max(1, int(release * rate))
    out = []
    phase = 0.0
    base_step = frequency * TABLE_SIZE / rate
    delay = int(vibrato_delay * rate)
    for i in range(length + r):
        env = envelope(i, length, a, d, sustain, r)
        step = base_step
        if vibrato and i > delay:
            depth = vibrato * min(1.0, (i - delay) / (0.2 * rate))
            step *= 1.0 + depth * math.sin(2.0 * math.pi * vibrato_rate * i / rate)
        if glide is not None:
            step *= glide(i / rate)
        index = int(phase) % TABLE_SIZE
        mix = brightness(i / rate, env) if brightness else min(1.0, env)
        sample = dark[index] + (bright[index] - dark[index]) * mix
        out.append(sample * env)
        phase += step
    return out


def kick(rate, level=1.0, seconds=0.16, start_hz=110.0, end_hz=48.0):
    out = []
    phase = 0.0
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        f = end_hz + (start_hz - end_hz) * math.exp(-t * 30.0)
        phase += 2.0 * math.pi * f / rate
        env = math.exp(-t * 18.0) * min(1.0, i / (0.002 * rate))
        if i > n - int(0.01 * rate):
            env *= (n - i) / (0.01 * rate)
        out.append(level * env * math.sin(phase))
    return out


def noise_hit(rate, noise, seconds, level, decay, highpass=0.0, lowpass=1.0):
    """A burst of seeded noise through simple one-pole filters."""
    out = []
    low = 0.0
    previous = 0.0
    high = 0.0
    n = int(seconds * rate)
    for i in range(n):
        white = noise.random() * 2.0 - 1.0
        low += lowpass * (white - low)
        high = highpass * (high + low - previous) if highpass else low
        previous = low
        env = math.exp(-i / rate * decay) * min(1.0, i / (0.001 * rate + 1))
        if i > n - int(0.005 * rate):
            env *= (n - i) / (0.005 * rate)
        out.append(level * env * high)
    return out


def mix_into(buffer, samples, start, gain=1.0, wrap=False):
    """Adds samples into buffer at `start`; with wrap, what runs over the end
    continues at the beginning (for seamless loops)."""
    size = len(buffer)
    for i, value in enumerate(samples):
        position = start + i
        if position >= size:
            if not wrap:
                break
            position %= size
        buffer[position] += gain * value


def soft_clip(samples, drive):
    norm = math.tanh(drive)
    return [math.tanh(drive * s) / norm for s in samples]


def normalise(samples, peak_db=-1.0):
    loudest = max(abs(s) for s in samples) or 1.0
    gain = 10.0 ** (peak_db / 20.0) / loudest
    return [s * gain for s in samples]


# A sample quieter than this (-40 dBFS) counts as silence.
SILENCE = 10.0 ** (-40.0 / 20.0)


def sounding_span(samples):
    """First and one-past-last index of the samples louder than silence."""
    loud = [i for i, s in enumerate(samples) if abs(s) > SILENCE]
    return (loud[0], loud[-1] + 1) if loud else (0, 0)


def loudness_db(samples):
    """RMS level in dBFS over the sounding part (from the first to the last
    sample louder than silence): how loud the sound is while it sounds."""
    first, end = sounding_span(samples)
    if end <= first:
        return -120.0
    power = sum(s * s for s in samples[first:end]) / (end - first)
    return 10.0 * math.log10(max(power, 1e-12))


def limit(samples, ceiling_db=-1.0, knee_db=3.0):
    """Leaves everything below the knee alone and bends the rare peaks above it
    smoothly under the ceiling."""
    ceiling = 10.0 ** (ceiling_db / 20.0)
    knee = ceiling * 10.0 ** (-knee_db / 20.0)
    span = ceiling - knee
    out = []
    for s in samples:
        size = abs(s)
        if size > knee:
            size = knee + span * math.tanh((size - knee) / span)
            s = math.copysign(size, s)
        out.append(s)
    return out


def set_loudness(samples, target_db, ceiling_db=-1.0):
    """Scales to the target loudness (see loudness_db); peaks stay under the
    ceiling."""
    out = samples
    for _ in range(3):
        gain = 10.0 ** ((target_db - loudness_db(out)) / 20.0)
        out = limit([s * gain for s in out], ceiling_db)
    return out


def trim_tail(samples, rate, keep=0.02, fade_out=0.015):
    """Cuts what follows the last sounding sample but `keep` seconds, and fades
    those out: a sound ends when it stops sounding."""
    _, end = sounding_span(samples)
    out = list(samples[:min(len(samples), end + int(keep * rate))])
    n = min(int(fade_out * rate), len(out))
    for i in range(n):
        out[-1 - i] *= i / n
    return out


def fade(samples, rate, fade_in=0.003, fade_out=0.03):
    n_in, n_out = int(fade_in * rate), int(fade_out * rate)
    out = list(samples)
    for i in range(min(n_in, len(out))):
        out[i] *= i / n_in
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= i / n_out
    return out


def write_wav(path, samples, rate):
    """16-bit PCM mono."""
    frames = struct.pack(f"<{len(samples)}h",
                         *(max(-32768, min(32767, int(round(s * 32767.0)))) for s in samples))
    with wave.open(path, "wb") as handle:
        handle.setnchannels(1)
        handle.setsampwidth(2)
        handle.setframerate(rate)
        handle.writeframes(frames)


def seeded_noise(seed):
    return random.Random(seed)
