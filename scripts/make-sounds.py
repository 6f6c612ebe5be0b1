#!/usr/bin/env python3
"""Synthesises the game's sounds into content/Sounds/: a light, seamlessly looping music track (Music.wav,
12 bars at 120 beats a minute) and two interface sounds, Decide (a bright click and chime) and Cancel (a
soft falling blip). Pure Python, deterministic: the same bytes on every run."""
import array
import math
import pathlib
import random
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "Sounds"

BPM = 120
BEAT = 60.0 / BPM
BARS = 12

NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' is 60, 'F#3' is 54."""
    sharp = name[1] == "#"
    return 12 * (int(name[2 if sharp else 1:]) + 1) + NOTES[name[0]] + sharp


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


class Track:
    """A mono buffer; with `wrap`, anything rung past the end sounds again from the start, so the loop joins
    without a click or a lost tail."""

    def __init__(self, seconds, wrap):
        self.n = int(round(seconds * RATE))
        self.data = [0.0] * self.n
        self.wrap = wrap

    def add(self, start, samples):
        i0 = int(round(start * RATE))
        for k, s in enumerate(samples):
            i = i0 + k
            if self.wrap:
                i %= self.n
            elif i >= self.n:
                break
            self.data[i] += s

    def write(self, name, peak):
        top = max(abs(s) for s in self.data) or 1.0
        pcm = array.array("h", (int(round(s / top * peak * 32767)) for s in self.data))
        with wave.open(str(OUT / (name + ".wav")), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())


def envelope(t, attack, decay, hold):
    """A quick rise, an exponential fall, and a short release after `hold` seconds so no note ends in a step."""
    a = t / attack if t < attack else 1.0
    e = a * math.exp(-t / decay)
    release = 0.04
    if t > hold:
        e *= max(0.0, 1.0 - (t - hold) / release)
    return e


def tone(freq, seconds, partials, attack, decay, hold, vibrato=0.0):
    """Additive voice: `partials` are (frequency ratio, level, decay factor) triples."""
    out = []
    length = int((min(seconds, hold + 0.04)) * RATE)
    for k in range(length):
        t = k / RATE
        wob = 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.15)
        s = 0.0
        for ratio, level, fall in partials:
            s += level * math.exp(-t * fall) * math.sin(2 * math.pi * freq * ratio * wob * t)
        out.append(s * envelope(t, attack, decay, hold))
    return out


MALLET = [(1.0, 1.0, 0.0), (2.0, 0.35, 6.0), (3.0, 0.12, 10.0), (4.02, 0.05, 18.0)]
PLUCK = [(1.0, 1.0, 0.0), (2.0, 0.45, 9.0), (3.0, 0.2, 14.0)]
BASS = [(1.0, 1.0, 0.0), (2.0, 0.3, 4.0), (3.0, 0.08, 8.0)]

CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G"]
TRIADS = {
    "C": ("C4", "E4", "G4"),
    "G": ("B3", "D4", "G4"),
    "Am": ("C4", "E4", "A4"),
    "F": ("C4", "F4", "A4"),
}
ROOTS = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2"}

# One bar a line, eight eighth notes: a note starts a sound, "-" holds it, "." is a rest.
MELODY = [
    "E5 - G5 - A5 G5 E5 -",
    "D5 - G5 - D5 - . .",
    "C5 - E5 - A5 - G5 E5",
    "A5 - C6 - A5 G5 F5 -",
    "E5 - G5 - C6 - D6 -",
    "D6 - B5 - G5 - . .",
    "A5 - G5 A5 C6 - A5 -",
    "G5 - - - D5 - . .",
    "E5 - A5 - C6 - B5 A5",
    "C6 - A5 - F5 - A5 -",
    "G5 - E5 - C5 - E5 G5",
    "D5 - G5 - B5 - D6 -",
]


def melody_notes():
    notes = []  # (start in eighths, length in eighths, midi)
    for bar, line in enumerate(MELODY):
        for slot, token in enumerate(line.split()):
            at = bar * 8 + slot
            if token == "-":
                if notes and notes[-1][0] + notes[-1][1] == at:
                    notes[-1] = (notes[-1][0], notes[-1][1] + 1, notes[-1][2])
            elif token != ".":
                notes.append((at, 1, midi(token)))
    return notes


def noise_burst(rng, seconds, decay, bright):
    """Differenced noise is thin and bright (a hat); plain noise is fuller (a clap)."""
    out, last = [], 0.0
    for k in range(int(seconds * RATE)):
        t = k / RATE
        n = rng.uniform(-1.0, 1.0)
        s = n - last if bright else n
        last = n
        out.append(s * math.exp(-t / decay))
    return out


def kick(seconds=0.16):
    out, phase = [], 0.0
    for k in range(int(seconds * RATE)):
        t = k / RATE
        f = 55.0 + 75.0 * math.exp(-t / 0.03)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * math.exp(-t / 0.06))
    return out


def music():
    rng = random.Random(7)
    eighth = BEAT / 2
    song = Track(BARS * 4 * BEAT, wrap=True)

    for start, length, m in melody_notes():
        hold = length * eighth * 0.92
        song.add(start * eighth, [0.30 * s for s in tone(hz(m), hold + 0.5, MALLET, 0.006, 0.45, hold, 0.004)])

    for bar, chord in enumerate(CHORDS):
        t0 = bar * 4 * BEAT
        root = midi(ROOTS[chord])
        # Root, fifth on the off-beat, root, octave: a bouncing walk under the tune.
        for beat, step in ((0.0, 0), (1.5, 7), (2.0, 0), (3.0, 12)):
            hold = BEAT * (0.45 if beat == 1.5 else 0.85)
            song.add(t0 + beat * BEAT, [0.34 * s for s in tone(hz(root + step), hold + 0.2, BASS, 0.008, 0.5, hold)])
        # Off-beat chord plucks.
        for beat in (0.5, 1.5, 2.5, 3.5):
            for name in TRIADS[chord]:
                song.add(t0 + beat * BEAT, [0.07 * s for s in tone(hz(midi(name)), 0.3, PLUCK, 0.003, 0.09, 0.16)])
        # Soft drums: kick on 1 and 3, clap on 2 and 4, a hat on every eighth.
        for beat in (0, 2):
            song.add(t0 + beat * BEAT, [0.42 * s for s in kick()])
        for beat in (1, 3):
            song.add(t0 + beat * BEAT, [0.10 * s for s in noise_burst(rng, 0.12, 0.035, False)])
        for e in range(8):
            level = 0.05 if e % 2 else 0.035
            song.add(t0 + e * eighth, [level * s for s in noise_burst(rng, 0.04, 0.01, True)])

    song.write("Music", 0.72)


def decide():
    rng = random.Random(11)
    out = Track(0.34, wrap=False)
    out.add(0.0, [0.5 * s for s in noise_burst(rng, 0.006, 0.0015, True)])
    out.add(0.0, tone(hz(midi("E6")), 0.3, MALLET, 0.002, 0.09, 0.28))
    out.add(0.055, tone(hz(midi("B6")), 0.28, MALLET, 0.002, 0.1, 0.26))
    out.write("Decide", 0.8)


def cancel():
    out = Track(0.22, wrap=False)
    samples, phase = [], 0.0
    for k in range(int(0.2 * RATE)):
        t = k / RATE
        f = 330.0 + 190.0 * math.exp(-t / 0.05)
        phase += 2 * math.pi * f / RATE
        samples.append((math.sin(phase) + 0.2 * math.sin(2 * phase)) * envelope(t, 0.008, 0.06, 0.16))
    out.add(0.0, samples)
    out.write("Cancel", 0.55)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    music()
    decide()
    cancel()
