# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game's sounds: the polka that loops under the play, the cannon shot,
the level-start jingle, the win fanfare and the sad loss.

    python3 sounds.py SND_FOLDER
"""

import math
import os
import sys

from synth import (CLARINET, HORN, TROMBONE, TRUMPET, TUBA, fade, kick, midi_hz, mix_into,
                   noise_hit, normalise, note_number, seeded_noise, set_loudness, soft_clip, tone,
                   trim_tail, write_wav)

RATE = 22050

# The mix: the four effects equally loud while they sound (RMS over the
# sounding part), the music a little under them so that a hit or a jingle
# stands out over it.
EFFECT_LOUDNESS = -17.0
MUSIC_LOUDNESS = -19.5

# ---------------------------------------------------------------- the polka
# 2/4 time, an eighth note is 5000 samples (about 132 quarter notes a minute),
# so a bar is exactly 20000 samples and the loop is a whole number of bars.
EIGHTH = 5000
BAR = 4 * EIGHTH

# One string per bar: notes with their length in eighths, "r" is a rest.
TUNE_A = [
    "C5:1 A4:1 C5:1 F5:1", "A5:2 G5:1 F5:1", "E5:1 G5:1 Bb5:1 G5:1", "E5:2 C5:2",
    "D5:1 E5:1 F5:1 G5:1", "Bb5:1 A5:1 G5:1 E5:1", "F5:1 A5:1 C6:1 A5:1", "F5:2 r:1 C5:1",
]
TUNE_A2 = [
    "C5:1 A4:1 C5:1 F5:1", "A5:1 C6:1 A5:1 F5:1", "D6:2 Bb5:1 F5:1", "D5:1 F5:1 Bb5:2",
    "G5:1 A5:1 Bb5:1 G5:1", "E5:1 G5:1 C6:1 Bb5:1", "A5:1 F5:1 G5:1 E5:1", "F5:2 r:2",
]
TUNE_TRIO = [
    "F5:2 D5:1 F5:1", "Bb5:2 F5:2", "A5:1 G5:1 F5:1 Eb5:1", "C5:2 F5:2",
    "Eb5:1 F5:1 G5:1 A5:1", "C6:2 A5:2", "Bb5:1 F5:1 D5:1 F5:1", "E5:1 G5:1 Bb5:1 C6:1",
]
TUNE_END = TUNE_A[:6] + ["F5:1 A5:1 C6:1 A5:1", "F5:2 E5:1 D5:1"]
# The trumpet's long notes under the clarinet in the trio.
TRIO_COUNTER = ["D5:4", "D5:4", "C5:4", "Eb5:4", "C5:4", "Eb5:4", "D5:4", "E5:2 G5:2"]

# Chords, one or two a bar (two: one for each beat).
CHORDS_A = ["F", "F", "C7", "C7", "C7", "C7", "F", "F"]
CHORDS_A2 = ["F", "F", "Bb", "Bb", "C7", "C7", "F", "F"]
CHORDS_TRIO = ["Bb", "Bb", "F7", "F7", "F7", "F7", "Bb", "C7"]
CHORDS_END = ["F", "F", "C7", "C7", "C7", "C7", "F", "F C7"]

# (root, fifth below) for the tuba and the voicing of the offbeat chords.
BASS = {"F": (41, 36), "C7": (36, 43), "Bb": (46, 41), "F7": (41, 36)}
VOICING = {"F": (57, 60, 65), "C7": (55, 58, 64), "Bb": (53, 58, 62), "F7": (57, 63, 65)}



def parse(bar_text):
    """'C5:1 r:1' -> [(note or None, eighths), ...]"""
    out = []
    for item in bar_text.split():
        name, length = item.split(":")
        out.append((None if name == "r" else note_number(name), int(length)))
    return out


def third_below(note):
    """The note a diatonic third lower in F major (for the clarinet's harmony)."""
    scale = [(note_number("F0") + step) % 12 for step in (0, 2, 4, 5, 7, 9, 11)]
    pitch = note % 12
    if pitch not in scale:
        return note - 3
    degree = scale.index(pitch)
    target = scale[(degree - 2) % 7]
    return note - ((pitch - target) % 12)


def trumpet_note(note, seconds):
    return tone(TRUMPET, midi_hz(note), seconds, RATE, attack=0.018, decay=0.09, sustain=0.72,
                release=0.05, vibrato=0.006, vibrato_delay=0.12,
                brightness=lambda t, env: min(1.0, env * 1.1))


def clarinet_note(note, seconds):
    return tone(CLARINET, midi_hz(note), seconds, RATE, attack=0.025, decay=0.1, sustain=0.8,
                release=0.05, vibrato=0.003, vibrato_delay=0.15,
                brightness=lambda t, env: 0.35 + 0.5 * env)


def tuba_note(note, seconds):
    return tone(TUBA, midi_hz(note), seconds, RATE, attack=0.02, decay=0.12, sustain=0.55,
                release=0.07, brightness=lambda t, env: 0.2 + 0.8 * env)


def horn_note(note, seconds):
    return tone(HORN, midi_hz(note), seconds, RATE, attack=0.012, decay=0.06, sustain=0.5,
                release=0.05, brightness=lambda t, env: 0.3 + 0.6 * env)


def play_line(buffer, bars, first_bar, voice, gain, legato=0.88, transform=None):
    cache = {}
    for bar_index, text in enumerate(bars):
        position = (first_bar + bar_index) * BAR
        for note, eighths in parse(text):
            if note is not None:
                if transform:
                    note = transform(note)
                seconds = eighths * EIGHTH * legato / RATE
                key = (note, eighths)
                if key not in cache:
                    cache[key] = voice(note, seconds)
                mix_into(buffer, cache[key], position, gain, wrap=True)
            position += eighths * EIGHTH


def accompaniment(buffer, chord_bars, first_bar, noise):
    """Oom-pah: tuba on the beats, a short chord and a snare-ish tick on the offbeats,
    a soft kick drum under the tuba."""
    tuba_cache, chord_cache = {}, {}
    drum = kick(RATE, 1.0)
    for bar_index, text in enumerate(chord_bars):
        names = text.split()
        start = (first_bar + bar_index) * BAR
        for beat in range(2):
            chord = names[min(beat, len(names) - 1)]
            root, fifth = BASS[chord]
            bass_note = root if beat == 0 else fifth
            if bass_note not in tuba_cache:
                tuba_cache[bass_note] = tuba_note(bass_note, EIGHTH * 0.8 / RATE)
            beat_start = start + beat * 2 * EIGHTH
            mix_into(buffer, tuba_cache[bass_note], beat_start, 0.55, wrap=True)
            mix_into(buffer, drum, beat_start, 0.28, wrap=True)
            if chord not in chord_cache:
                voices = [horn_note(n, EIGHTH * 0.45 / RATE) for n in VOICING[chord]]
                chord_cache[chord] = [sum(v) for v in zip(*voices)]
            mix_into(buffer, chord_cache[chord], beat_start + EIGHTH, 0.16, wrap=True)
            tick = noise_hit(RATE, noise, 0.06, 0.12, 60.0, highpass=0.9, lowpass=0.9)
            mix_into(buffer, tick, beat_start + EIGHTH, 1.0, wrap=True)


def music():
    sections = [(TUNE_A, CHORDS_A), (TUNE_A2, CHORDS_A2), (TUNE_TRIO, CHORDS_TRIO), (TUNE_END, CHORDS_END)]
    bars = sum(len(tune) for tune, _ in sections)
    buffer = [0.0] * (bars * BAR)
    noise = seeded_noise(2085)
    first = 0
    for index, (tune, chords) in enumerate(sections):
        if index == 2:
            play_line(buffer, tune, first, clarinet_note, 0.42)
            play_line(buffer, TRIO_COUNTER, first, trumpet_note, 0.13, legato=0.95)
        else:
            play_line(buffer, tune, first, trumpet_note, 0.34)
            if index == 3:
                play_line(buffer, tune, first, clarinet_note, 0.2, transform=third_below)
        accompaniment(buffer, chords, first, noise)
        first += len(tune)
    # the second strain ends on a rest: a soft cymbal rings on through it and
    # a few snare taps lead into the trio, so the music never stops dead
    strain_end = 16 * BAR
    mix_into(buffer, noise_hit(RATE, noise, 0.8, 0.3, 3.0, highpass=0.9, lowpass=0.85),
             strain_end - EIGHTH, 1.0, wrap=True)
    for k in range(6):
        hit = noise_hit(RATE, noise, 0.05, 0.08 + 0.02 * k, 60.0, highpass=0.85, lowpass=0.8)
        mix_into(buffer, hit, strain_end - 3 * EIGHTH // 4 + k * EIGHTH // 8, 1.0, wrap=True)
    # a little snare roll in the last beat leads back to the top
    roll_start = bars * BAR - 2 * EIGHTH
    for k in range(8):
        hit = noise_hit(RATE, noise, 0.05, 0.05 + 0.012 * k, 70.0, highpass=0.85, lowpass=0.8)
        mix_into(buffer, hit, roll_start + k * EIGHTH // 4, 1.0, wrap=True)
    buffer = set_loudness(circular_lowpass(buffer, 0.75), MUSIC_LOUDNESS)
    return rotate_to_zero_crossing(buffer)


def circular_lowpass(samples, coefficient):
    """A gentle one-pole low-pass that treats the loop as a circle: a first pass
    only warms the filter up, so the end flows into the start."""
    state = 0.0
    for value in samples:
        state += coefficient * (value - state)
    out = []
    for value in samples:
        state += coefficient * (value - state)
        out.append(state)
    return out


def rotate_to_zero_crossing(samples, search=220):
    """Starts the loop at the upward zero crossing nearest before the downbeat, so
    the seam (last sample -> first sample) is a zero crossing; the length stays a
    whole number of bars."""
    size = len(samples)
    for back in range(search):
        k = (size - back) % size
        if samples[k - 1] < 0.0 <= samples[k]:
            return samples[k:] + samples[:k]
    return samples


# ---------------------------------------------------------------- one-shots

def cannon_shot():
    """A round, dull boom: a falling sine thump, a short muffled crack and a low
    rumble, barely saturated, so that twenty of them in a level do not grate."""
    seconds = 0.48
    n = int(seconds * RATE)
    noise = seeded_noise(1)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 44.0 + 120.0 * math.exp(-t * 16.0)
        phase += 2.0 * math.pi * f / RATE
        out[i] = math.exp(-t * 8.0) * math.sin(phase)
    crack = noise_hit(RATE, noise, 0.07, 0.6, 55.0, lowpass=0.22)
    rumble = noise_hit(RATE, noise, seconds, 0.7, 9.0, lowpass=0.035)
    mix_into(out, crack, 0, 0.7)
    mix_into(out, rumble, 0, 1.6)
    out = soft_clip(normalise(out, 0.0), 0.9)
    return finish_effect(fade(out, RATE, 0.002, 0.06))


def finish_effect(samples):
    """Every effect: set to the common loudness, the silence after it cut."""
    return trim_tail(set_loudness(samples, EFFECT_LOUDNESS), RATE)


def brass_phrase(notes, gap=0.0, voice=None):
    """notes: (note name or list of names, seconds); played one after another."""
    voice = voice or (lambda note, seconds: trumpet_note(note, seconds))
    total = sum(seconds for _, seconds in notes) + 0.5
    out = [0.0] * int(total * RATE)
    position = 0
    for names, seconds in notes:
        for name in (names if isinstance(names, list) else [names]):
            if name != "r":
                mix_into(out, voice(note_number(name), max(0.03, seconds - gap)), position, 0.5)
        position += int(seconds * RATE)
    return out


def level_jingle():
    """Ta-da-da-daaa: a quick rising call on trumpets with tuba and cymbal, 1.6 s."""
    beat = 0.11
    out = brass_phrase([("C5", beat), ("F5", beat), ("A5", beat), (["C6", "A5", "F5"], 0.75)], gap=0.015)
    bass = brass_phrase([("r", beat * 3), (["F2"], 0.75)], voice=tuba_note)
    mix_into(out, bass, 0, 1.2)
    noise = seeded_noise(2)
    mix_into(out, kick(RATE), int(beat * 3 * RATE), 0.6)
    mix_into(out, noise_hit(RATE, noise, 0.8, 0.25, 5.0, highpass=0.95, lowpass=0.9), int(beat * 3 * RATE))
    out = out[:int(1.6 * RATE)]
    return finish_effect(fade(normalise(out), RATE, 0.003, 0.25))


def win_fanfare():
    """A triumphant fanfare with a drum roll and a crash, about 3.2 s."""
    t = 0.13
    melody = [("C5", t), ("C5", t), ("C5", t), ("F5", t * 3), ("C5", t), ("F5", t),
              ("A5", t * 3), ("F5", t), ("A5", t), (["C6", "A5", "F5"], 1.3)]
    out = brass_phrase(melody, gap=0.02)
    harmony = brass_phrase([("r", t * 3), ("A4", t * 3), ("r", t * 2), ("C5", t * 3), ("r", t * 2),
                            (["F4", "C5"], 1.3)], voice=horn_note)
    mix_into(out, harmony, 0, 0.8)
    bass = brass_phrase([("r", t * 3), ("F2", t * 3), ("r", t * 2), ("C3", t * 3), ("r", t * 2),
                         ("F2", 1.3)], voice=tuba_note)
    mix_into(out, bass, 0, 1.1)
    noise = seeded_noise(3)
    roll_end = int(t * 13 * RATE)
    for k in range(24):
        position = int(roll_end - (24 - k) * 0.03 * RATE)
        mix_into(out, noise_hit(RATE, noise, 0.04, 0.04 + 0.006 * k, 60.0, highpass=0.85, lowpass=0.8), position)
    mix_into(out, kick(RATE), roll_end, 0.9)
    mix_into(out, noise_hit(RATE, noise, 1.6, 0.35, 2.8, highpass=0.96, lowpass=0.95), roll_end)
    out = out[:int(3.3 * RATE)]
    return finish_effect(fade(normalise(out), RATE, 0.003, 0.4))


def sad_trombone():
    """Wah, wah, wah, waaaah: a muted trombone sliding down, the last note wobbling."""
    notes = [(62, 0.5), (61, 0.5), (60, 0.5), (59, 1.5)]
    total = sum(seconds for _, seconds in notes) + 0.4
    out = [0.0] * int(total * RATE)
    position = 0
    for index, (note, seconds) in enumerate(notes):
        last = index == len(notes) - 1

        def wah(time, env, last=last, seconds=seconds):
            if last:
                opened = min(1.0, time / 0.12)
                return max(0.0, opened * (0.55 + 0.4 * math.sin(2 * math.pi * 4.5 * time)) * env)
            return max(0.0, math.sin(math.pi * min(1.0, time / (seconds * 0.9)))) * env

        def slide(time):
            return 1.0 + 0.03 * math.exp(-time * 18.0)

        samples = tone(TROMBONE, midi_hz(note - 12), seconds * 0.9, RATE, attack=0.03, decay=0.1,
                       sustain=0.85, release=0.12 if not last else 0.3,
                       vibrato=0.012 if last else 0.0, vibrato_rate=4.5, vibrato_delay=0.25,
                       brightness=wah, glide=slide)
        mix_into(out, samples, position, 0.5)
        position += int(seconds * RATE)
    return finish_effect(fade(normalise(out), RATE, 0.003, 0.2))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "bum.wav"), cannon_shot(), RATE)
    write_wav(os.path.join(folder, "level.wav"), level_jingle(), RATE)
    write_wav(os.path.join(folder, "vyhra.wav"), win_fanfare(), RATE)
    write_wav(os.path.join(folder, "prohra.wav"), sad_trombone(), RATE)
    write_wav(os.path.join(folder, "music.wav"), music(), RATE)


if __name__ == "__main__":
    main()
