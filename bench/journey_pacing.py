#!/usr/bin/env python3
"""The pacing of journeys, from their --report CSVs: one line per journey and the medians.

    python3 bench/journey_pacing.py report_seed1.csv report_seed2.csv ...

Per journey (game time, the videos' included, in minutes):
  calibration  the median length (run_seconds) and stage of the first five runs after the
               lessons (runs 1 to 5; the first run, the lesson, is in row 0)
  upgrade      the first gun upgrade: the first row with a gun level above 0
  hero2        a second hero owned
  form2/form3  the first second-form and final-form pet
  runs%        the share of the coins of the first two hours that runs paid (not videos or the spin)
  stage h1/h2  the median stage reached by the runs of the first and the second hour
  dry          the longest stretch between two visits that spent anything (the bot spends
               whenever it can afford something it wants, so this is the longest it could not)
A milestone not reached is shown as "-" and counts as later than any reached in the median.
"""
import csv
import statistics
import sys


def minutes(seconds):
    return None if seconds is None else seconds / 60.0


def pacing(path):
    rows = list(csv.DictReader(open(path)))
    t = lambda r: float(r["played_seconds"])
    first = lambda cond: next((t(r) for r in rows if cond(r)), None)
    runs = [r for r in rows if int(r["run"]) >= 1 and int(r["level_reached"]) > 0][:5]
    out = {
        "run_s": statistics.median(float(r["run_seconds"]) for r in runs) if runs else None,
        "run_stage": statistics.median(int(r["level_reached"]) for r in runs) if runs else None,
        "upgrade": minutes(first(lambda r: any(int(g.split(":")[1]) > 0 for g in r["gun_levels"].split()))),
        "hero2": minutes(first(lambda r: len(r["gun_levels"].split()) >= 2)),
        "form2": minutes(first(lambda r: int(r["best_form"]) >= 2)),
        "form3": minutes(first(lambda r: int(r["best_form"]) >= 3)),
    }
    early = [r for r in rows if t(r) <= 7200]
    coins = sum(int(r["coins_earned"]) for r in early)
    videos = sum(int(r["coins_from_videos"]) for r in early)
    out["runs%"] = 100.0 * (coins - videos) / coins if coins else None
    for h in (1, 2):
        stages = [int(r["level_reached"]) for r in rows if (h - 1) * 3600 < t(r) <= h * 3600 and int(r["level_reached"]) > 0]
        out["stage h%d" % h] = statistics.median(stages) if stages else None
    spends = [t(r) for r in rows if int(r["coins_spent"]) + int(r["food_spent"]) + int(r["diamonds_spent"]) > 0]
    end = t(rows[-1]) if rows else 0
    marks = [0.0] + spends + [end]
    out["dry"] = max(b - a for a, b in zip(marks, marks[1:])) / 60.0
    out["hours"] = end / 3600.0
    return out


def shown(v):
    return "-" if v is None else ("%.1f" % v)


def main(paths):
    keys = ["run_s", "run_stage", "upgrade", "hero2", "form2", "form3", "runs%", "stage h1", "stage h2", "dry", "hours"]
    print("journey".ljust(40) + "".join(k.rjust(10) for k in keys))
    all_ = []
    for p in paths:
        f = pacing(p)
        all_.append(f)
        print(p[-40:].ljust(40) + "".join(shown(f[k]).rjust(10) for k in keys))
    medians = {}
    for k in keys:
        later = float("inf")
        vals = [f[k] if f[k] is not None else later for f in all_]
        m = statistics.median(vals) if vals else None
        medians[k] = None if m == later else m
    print("median".ljust(40) + "".join(shown(medians[k]).rjust(10) for k in keys))


if __name__ == "__main__":
    main(sys.argv[1:])
