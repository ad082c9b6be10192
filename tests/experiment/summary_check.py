"""Recomputes a sweep's summary.csv from its runs.csv with pandas and scipy, figure by figure.

Usage: summary_check.py DIR. Prints "ok NAME" or "FAIL: ..." lines, then "done".
"""
import math
import os
import sys

import pandas as pd
from scipy import stats

out = sys.argv[1]
runs = pd.read_csv(f"{out}/runs.csv", keep_default_na=False, dtype={"end": str})
summary = pd.read_csv(f"{out}/summary.csv", keep_default_na=False)
columns = list(runs.columns)
keys = columns[columns.index("seed") + 1 : columns.index("end")]
z = stats.norm.ppf(0.975)


def wilson(k, n):
    p = k / n
    d = 1 + z * z / n
    centre = (p + z * z / (2 * n)) / d
    half = z / d * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n))
    return max(0.0, centre - half), min(1.0, centre + half)


def kaplan_meier_median(group):
    """The median first tick of a resistant majority and its Brookmeyer-Crowley interval: the
    Kaplan-Meier curve run by run, a run never taken over censored at its final tick, after any
    takeover at that tick; the log-log band from Greenwood's variance."""
    taken = group["resistant_majority_tick"] != ""
    times = [(int(t), 0) for t in group[taken]["resistant_majority_tick"]]
    times += [(int(t), 1) for t in group[~taken]["tick"]]
    at_risk = len(times)
    s, greenwood = 1.0, 0.0
    curve = []  # (time, S, band's bottom, band's top) after each time with takeovers
    for time in sorted({t for t, _ in times}):
        d = sum(1 for t, c in times if t == time and c == 0)
        if d:
            s *= 1 - d / at_risk
            if d < at_risk:
                greenwood += d / (at_risk * (at_risk - d))
                w = z * math.sqrt(greenwood) / abs(math.log(s))
                curve.append((time, s, s ** math.exp(w), s ** math.exp(-w)))
            else:
                curve.append((time, s, 0.0, 0.0))
        at_risk -= sum(1 for t, _ in times if t == time)

    def first(column):
        return next((float(c[0]) for c in curve if c[column] <= 0.5 + 1e-12), None)

    low = first(2)
    high = first(3) if low is not None else None
    return (first(1), low, high), curve


def expected(group):
    n = len(group)
    rows = []
    for end in ["extinct", "births-limit", "last-tick", "esc"]:
        k = int((group["end"] == end).sum())
        rows.append(("share_" + end.replace("-", "_"), n, k / n, *(wilson(k, n) if n > 1 else (None, None))))
    k = int((2 * group["resistant"] > group["alive"]).sum())
    rows.append(("share_resistant_majority", n, k / n, *(wilson(k, n) if n > 1 else (None, None))))
    living = group[group["alive"] > 0]
    values = {
        "tick": group["tick"], "births": group["births"], "alive": group["alive"],
        "resistant_share": living["resistant"] / living["alive"],
        "natural_deaths": group["natural_deaths"],
        "antibiotic_deaths": group["antibiotic_deaths"], "doses": group["doses"],
    }
    for name, v in values.items():
        m = len(v)
        mean = float(v.mean()) if m else None
        if m > 1:
            sd = float(v.std(ddof=1))
            half = stats.t.ppf(0.975, m - 1) * sd / math.sqrt(m)
            # No measure is below 0, nor a resistant share above 1.
            most = 1.0 if name == "resistant_share" else math.inf
            rows.append(("mean_" + name, m, mean, max(0.0, mean - half), min(most, mean + half)))
            rows.append(("sd_" + name, m, sd, None, None))
        else:
            rows.append(("mean_" + name, m, mean, None, None))
            rows.append(("sd_" + name, m, None, None, None))
    extinct = group[group["end"] == "extinct"]["tick"]
    rows.append(("median_extinction_tick", len(extinct),
                 float(extinct.median()) if len(extinct) else None, None, None))
    for end in ["extinct", "births-limit", "last-tick", "esc"]:
        rows.append(("runs_" + end.replace("-", "_"), n, int((group["end"] == end).sum()), None, None))
    if "resistant_majority_tick" in group.columns:
        k = int((group["resistant_majority_tick"] != "").sum())
        rows.append(("share_ever_resistant_majority", n, k / n,
                     *(wilson(k, n) if n > 1 else (None, None))))
        rows.append(("median_takeover_tick", n, *kaplan_meier_median(group)[0]))
    return rows


def same(got, want, scale):
    if want is None:
        return got == ""
    # scipy's t quantiles are good to about 1e-10 of the interval, and pandas sums in
    # another order: the figures agree to 1e-9 of their size.
    return got != "" and math.isclose(float(got), want, rel_tol=0, abs_tol=1e-9 * scale)


checked = 0
bad = 0
by_point = summary.groupby("point", sort=True)
for point, group in runs.groupby("point", sort=True):
    got = by_point.get_group(point)
    want = expected(group)
    if list(got["measure"]) != [w[0] for w in want]:
        print(f"FAIL: point {point}: measures {list(got['measure'])}")
        bad += 1
        continue
    for key in keys:
        if {str(v) for v in got[key]} != {str(group[key].iloc[0])}:
            print(f"FAIL: point {point}: {key} is {set(got[key])}, not {group[key].iloc[0]}")
            bad += 1
    for (_, row), (measure, n, value, low, high) in zip(got.iterrows(), want):
        checked += 1
        if int(row["runs"]) != n or not all(
            same(str(row[c]), w, max(1.0, abs(value or 0), abs(low or 0), abs(high or 0)))
            for c, w in (("value", value), ("low", low), ("high", high))
        ):
            print(f"FAIL: point {point} {measure}: got {row['runs']} {row['value']} "
                  f"[{row['low']}, {row['high']}], want {n} {value} [{low}, {high}]")
            bad += 1
if set(summary["point"]) != set(runs["point"]):
    print(f"FAIL: points {sorted(set(summary['point']))} for {sorted(set(runs['point']))}")
    bad += 1
if bad == 0:
    print(f"ok {checked} figures of {runs['point'].nunique()} points")

# The Kaplan-Meier curves of the time to takeover, a row per tick with takeovers.
if "resistant_majority_tick" in columns:
    curves = pd.read_csv(f"{out}/takeover_curve.csv", keep_default_na=False)
    want = [(point, t, s, low, high) for point, group in runs.groupby("point", sort=True)
            for t, s, low, high in kaplan_meier_median(group)[1]]
    got = list(curves[["point", "tick", "not_taken_over", "low", "high"]].itertuples(index=False))
    wrong = [(g, w) for g, w in zip(got, want) if tuple(g[:2]) != w[:2]
             or not all(same(str(gv), wv, 1.0) for gv, wv in zip(g[2:], w[2:]))]
    if len(got) != len(want) or wrong:
        print(f"FAIL: takeover_curve.csv: {len(got)} rows for {len(want)}; {wrong[:3]}")
    else:
        print(f"ok {len(want)} steps of the takeover curves")

# The time courses: every interval ticks to the last end of any run, the samples of the runs
# that have one there, and 0 for each run that went extinct before.
try:
    import tomllib

    with open(f"{out}/experiment.toml", "rb") as f:
        run_table = tomllib.load(f).get("run", {})
    has_series = run_table.get("series", True) and os.path.exists(f"{out}/series.csv")
except ImportError:
    has_series = False
if has_series:
    interval = run_table.get("interval", 5)
    series = pd.read_csv(f"{out}/series.csv", keep_default_na=False)
    series = series[series["tick"] % interval == 0].merge(runs[["run", "point"]], on="run")
    courses = pd.read_csv(f"{out}/series_summary.csv", keep_default_na=False)
    horizon = int(runs["tick"].max())
    extinct = runs[runs["end"] == "extinct"]
    want = []
    for point, group in series.groupby("point", sort=True):
        by_tick = dict(list(group.groupby("tick")))
        ended = extinct[extinct["point"] == point]["tick"]
        for tick in range(0, horizon + 1, interval):
            zeros = int((ended < tick).sum())
            rows = by_tick.get(tick)
            for measure, column in (("mean_alive", "alive"), ("mean_resistant", "resistant")):
                values = ([] if rows is None else list(rows[column])) + [0] * zeros
                if not values:
                    continue
                v = pd.Series(values, dtype=float)
                mean = float(v.mean())
                low = high = None
                if len(v) > 1:
                    half = stats.t.ppf(0.975, len(v) - 1) * float(v.std(ddof=1)) / math.sqrt(len(v))
                    low, high = max(0.0, mean - half), mean + half
                want.append((point, tick, measure, len(v), mean, low, high))
    got = list(courses[["point", "tick", "measure", "runs", "value", "low", "high"]].itertuples(index=False))
    problems = []
    if len(got) != len(want):
        problems.append(f"{len(got)} rows in series_summary.csv, wanted {len(want)}")
    for g, w in zip(got, want):
        scale = max(1.0, abs(w[4]), abs(w[5] or 0), abs(w[6] or 0))
        if tuple(g[:4]) != w[:4] or not all(
            same(str(gv), wv, scale) for gv, wv in zip(g[4:], w[4:])
        ):
            problems.append(f"got {tuple(g)}, want {w}")
    if problems:
        print("FAIL: series_summary.csv: " + "; ".join(problems[:3]))
    else:
        print(f"ok {len(want)} rows of the time courses")
print("done")
