#!/usr/bin/env python3
"""The loudness of the sound catalogue as the game plays it: each sound's peak and RMS in dBFS
with its catalogue volume applied.

    ./build/release/skyguard --export-sounds /tmp/sounds
    python3 bench/loudness_table.py /tmp/sounds data/sounds.json

RMS is taken over the sound's active span (from the first to the last 10 ms window within 30 dB
of the loudest one), so a short hit is not averaged with the silence of its tail. The target the
catalogue is mixed to is printed under the table with the sounds that miss it.
"""
import json
import math
import struct
import sys
import wave

# The mix: music loops sit under the one-shot sounds, so combat stays audible over the music.
MUSIC_RMS = -20.0        # dBFS, loops
EFFECT_RMS = -15.0       # dBFS, one-shot sounds
# The hero's ordinary gun plays about eight times a second through a whole run: a bed under the
# hits and kills, not one more one-shot at their level.
STEADY = {'HeroShot'}
STEADY_RMS = -23.0       # dBFS
TOLERANCE = 3.0          # dB either side
PEAK_CEILING = -0.4      # dBFS: the synthesiser limits every sound to 0.95 full scale


def db(x):
    return 20 * math.log10(x) if x > 0 else -120.0


def samples(path):
    with wave.open(path) as w:
        n, ch, width = w.getnframes(), w.getnchannels(), w.getsampwidth()
        raw = w.readframes(n)
    if width != 2:
        raise SystemExit(f'{path}: 16-bit WAV expected')
    values = struct.unpack('<%dh' % (n * ch), raw)
    # mono mix of the channels, -1..1
    return [sum(values[i:i + ch]) / (ch * 32768.0) for i in range(0, len(values), ch)], 48000


def measure(values, rate, volume):
    peak = max((abs(v) for v in values), default=0) * volume
    win = max(1, rate // 100)
    windows = [values[i:i + win] for i in range(0, len(values), win)]
    levels = [math.sqrt(sum(v * v for v in w) / len(w)) for w in windows if w]
    top = max(levels, default=0)
    active = [i for i, l in enumerate(levels) if top > 0 and db(l) >= db(top) - 30]
    if not active:
        return db(peak), -120.0
    span = values[active[0] * win:(active[-1] + 1) * win]
    rms = math.sqrt(sum(v * v for v in span) / len(span)) * volume
    return db(peak), db(rms)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    wav_dir, catalogue = sys.argv[1], sys.argv[2]
    entries = json.load(open(catalogue))
    rows, misses, limited = [], [], []
    for e in entries:
        name, volume = e['name'], float(e.get('volume', 1))
        music = 'music' in e
        try:
            values, rate = samples(f'{wav_dir}/{name}.wav')
        except FileNotFoundError:
            continue
        peak, rms = measure(values, rate, volume)
        seconds = len(values) / rate
        steady = name in STEADY
        rows.append((name, 'loop' if music else 'steady' if steady else 'shot', volume, seconds, peak, rms))
        target = MUSIC_RMS if music else STEADY_RMS if steady else EFFECT_RMS
        if peak > PEAK_CEILING + 0.05:
            misses.append(name)
        elif rms < target - TOLERANCE and peak >= PEAK_CEILING - 0.1:
            limited.append(name)  # as loud as it can get without clipping: its gaps pull the RMS down
        elif abs(rms - target) > TOLERANCE:
            misses.append(name)
    print('| sound | kind | volume | seconds | peak dBFS | RMS dBFS |')
    print('|---|---|---:|---:|---:|---:|')
    for name, kind, volume, seconds, peak, rms in rows:
        print(f'| {name} | {kind} | {volume:.2f} | {seconds:.1f} | {peak:.1f} | {rms:.1f} |')
    print()
    print(f'Target: loops {MUSIC_RMS:.0f} dBFS RMS, one-shot sounds {EFFECT_RMS:.0f} dBFS RMS, the steady gun '
          f'{STEADY_RMS:.0f} dBFS RMS, each within {TOLERANCE:.0f} dB; peaks at or below {PEAK_CEILING:.1f} dBFS.')
    print(f'Off target: {", ".join(misses) if misses else "none"}')
    print(f'Under the target at their peak limit: {", ".join(limited) if limited else "none"}')


if __name__ == '__main__':
    main()
