"""The twelve beeper sounds: our own short compositions for a handheld's piezo speaker."""
import math
import struct

import numpy as np

RATE = 8000
LEVEL = 0.32 * 32767


def note(name):
    """Frequency of a note such as "C6" or "F#5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def square(freq, n, duty=0.5):
    """A square wave kept below the Nyquist limit, so the 8 kHz rate does not turn it into noise."""
    t = np.arange(n) / RATE
    out = np.zeros(n)
    k = 1
    while k * freq < RATE / 2 - 200:
        # harmonic amplitudes of a pulse wave with the given duty cycle
        a = 2 * math.sin(math.pi * k * duty) / (math.pi * k)
        out += a * np.cos(2 * math.pi * k * freq * t - math.pi * k * duty)
        k += 1
    return out * 1.2


def envelope(n, attack=0.003, release=0.008, decay=0.0):
    t = np.arange(n) / RATE
    env = np.ones(n)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    env[:a] *= np.linspace(0, 1, a)
    env[-r:] *= np.linspace(1, 0, r)
    if decay:
        env *= np.exp(-t / decay)
    return env


def tone(freq, seconds, duty=0.5, decay=0.0, gap=0.012):
    """One beeper note; a short silence at its end keeps repeated notes apart."""
    n = int(round(seconds * RATE))
    g = min(n // 3, int(gap * RATE))
    sound = square(freq, n - g, duty) * envelope(n - g, decay=decay) if freq else np.zeros(n - g)
    return np.concatenate([sound, np.zeros(g)])


def melody(score, seconds, duty=0.5, decay=0.0):
    """A tune from (note name or "-" for a rest, beats) pairs, played at the tempo that fills `seconds`."""
    beat = seconds / sum(beats for _, beats in score)
    parts = [tone(0 if name == "-" else note(name), beats * beat, duty, decay) for name, beats in score]
    return np.concatenate(parts)


def fit(samples, byte_count):
    """Pads with silence or trims (with a short fade) to exactly byte_count bytes of 16-bit data."""
    n = byte_count // 2
    if len(samples) >= n:
        samples = samples[:n].copy()
        f = min(n, 40)
        samples[-f:] *= np.linspace(1, 0, f)
    else:
        samples = np.concatenate([samples, np.zeros(n - len(samples))])
    return samples


def wav_bytes(samples):
    pcm = np.clip(np.rint(samples * LEVEL), -32768, 32767).astype("<i2").tobytes()
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    return b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(pcm)) + b"WAVE" + \
        b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(pcm)) + pcm


# ---------------------------------------------------------------- the compositions

def step_click(freq, seconds):
    """An egg rolls one step: a short falling blip, pitched per chute."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    f = freq * (1 - 0.25 * t / seconds)
    phase = 2 * math.pi * np.cumsum(f) / RATE
    wave = np.sign(np.sin(phase)) * 0.7 + np.sin(phase) * 0.3
    return wave * envelope(n, attack=0.001, release=0.003, decay=seconds / 2.5)


def catch_chirp():
    return np.concatenate([tone(note("E6"), 0.04, gap=0.004), tone(note("B6"), 0.07, decay=0.06, gap=0.004)])


def miss_buzz():
    n = int(0.165 * RATE)
    t = np.arange(n) / RATE
    wave = square(150, n, duty=0.3) * (0.75 + 0.25 * np.sign(np.sin(2 * math.pi * 30 * t)))
    return wave * envelope(n, release=0.02)


INTRO = [("G5", 1), ("C6", 1), ("E6", 1), ("C6", 1), ("D6", 1), ("F6", 1), ("A6", 2),
         ("G6", 1), ("E6", 1), ("C6", 1), ("E6", 1), ("D6", 2), ("-", 1), ("B5", 1),
         ("C6", 1), ("E6", 1), ("G6", 1), ("A6", 1), ("B6", 1), ("G6", 1), ("E6", 1), ("F6", 1),
         ("D6", 1), ("B5", 1), ("G5", 1), ("B5", 1), ("C6", 3)]

FAREWELL = [("E6", 2), ("C6", 1), ("G5", 2), ("A5", 1), ("C6", 2), ("F6", 1), ("E6", 2), ("D6", 1),
            ("C6", 2), ("A5", 1), ("F5", 2), ("G5", 1), ("B5", 2), ("D6", 1), ("C6", 5)]

CHICK_RUN = [("A6", 1), ("F#6", 1), ("A6", 1), ("F#6", 1), ("B6", 1), ("G6", 1), ("B6", 1), ("G6", 1),
             ("C7", 1), ("A6", 1), ("F#6", 1), ("D6", 1), ("E6", 1), ("-", 1), ("E6", 1), ("-", 1),
             ("A6", 1), ("F#6", 1), ("A6", 1), ("F#6", 1), ("G6", 1), ("E6", 1), ("C6", 1), ("E6", 1),
             ("D6", 1), ("F#6", 1), ("A6", 1), ("D7", 1), ("A5", 4)]

GAME_OVER = [("G5", 2), ("-", 0.3), ("D#5", 2), ("-", 0.3), ("C5", 4.4)]

BONUS = [("C6", 1), ("G6", 1), ("E6", 1), ("C7", 1), ("G6", 1), ("C7", 3)]


def alarm_ring():
    """A mechanical bell: a fast two-tone trill in two bursts."""
    parts = []
    for burst in range(2):
        for i in range(18):
            parts.append(tone(2600 if i % 2 == 0 else 2100, 0.024, duty=0.4, gap=0.0))
        parts.append(np.zeros(int(0.06 * RATE)))
    return np.concatenate(parts)


def sounds():
    """(resource name, samples) in the order of the game's sound table."""
    return {
        "UVOD": melody(INTRO, 4.0),
        "V1": step_click(1480, 0.023),
        "V2": step_click(1180, 0.028),
        "V3": step_click(1980, 0.0185),
        "V4": step_click(1660, 0.0194),
        "ZAVER": melody(FAREWELL, 4.0, duty=0.4),
        "GOOD": catch_chirp(),
        "BAD": miss_buzz(),
        "KOHEU": melody(GAME_OVER, 0.7, duty=0.35),
        "BAD_CHIC": melody(CHICK_RUN, 2.1, duty=0.25),
        "BUDIK": alarm_ring(),
        "H200": melody(BONUS, 0.81),
    }
