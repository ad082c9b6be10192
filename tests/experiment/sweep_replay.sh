#!/usr/bin/env bash
# Every run of a sweep is a batch run anyone can replay: its row in runs.csv and its rows in
# series.csv are what `selvagorium batch` gives for the run's parameters and seed.
source "$(dirname "$0")/sweep_lib.sh"

make_base_params
standard_experiment exp.toml
check "the sweep" 0 "" -- sweep exp.toml --quiet
[[ -d exp.out ]] && pass || fail "no exp.out directory beside exp.toml"
cmp -s exp.toml exp.out/experiment.toml && pass || fail "experiment.toml is not a copy of exp.toml"

# The checker knows the experiment above: axes in name order, values in the file's order.
tally < <(python3 - "$bin" exp.out <<'EOF'
import csv, itertools, re, subprocess, sys
from decimal import Decimal

bin, out = sys.argv[1], sys.argv[2]
AXES = [("killLevelNormal", ["6000", "9000"]), ("mutationOdds", ["10", "40", "100"])]
SET = [("conjugationOdds", "5")]
REPLICATES, BASE_SEED, UNTIL, REGIMEN, INTERVAL = 2, 2026, "2500", "1200,2000", 25
GROUPS = [[f"{gene}_{v}" for v in (1, 2, 3)] for gene in ("lifespan", "breeder", "motility")]
COUNTS = sum(GROUPS, []) + ["not_resistant", "resistant", "conjugating"]
RUNS_HEADER = (["run", "point", "replicate", "seed"] + [name for name, _ in AXES] +
               ["end", "tick", "births", "alive", "natural_deaths", "antibiotic_deaths",
                "doses", "level"] + COUNTS + ["resistant_share", "resistant_majority_tick"])
SERIES_HEADER = (["run", "tick", "seconds", "alive", "natural_deaths", "antibiotic_deaths",
                  "level"] + COUNTS)
M = (1 << 64) - 1


def run_seed(run):
    z = (BASE_SEED + run * 0x9E3779B97F4A7C15) & M
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M
    return z ^ (z >> 31)


def check(name, problems):
    if problems:
        print(f"FAIL: {name}: " + "; ".join(str(p) for p in problems[:5]))
    else:
        print(f"ok {name}")


def read(name):
    with open(f"{out}/{name}", "rb") as f:
        return f.read()


raw = {name: read(name) for name in ("runs.csv", "series.csv", "variants.csv", "sweep.txt")}
check("files end with LF and hold no CR",
      [n for n, b in raw.items() if not b.endswith(b"\n") or b"\r" in b])
text = {n: b.decode() for n, b in raw.items()}
runs = list(csv.DictReader(text["runs.csv"].splitlines(), strict=True))
series = list(csv.DictReader(text["series.csv"].splitlines(), strict=True))
check("runs.csv header", [] if text["runs.csv"].split("\n")[0] == ",".join(RUNS_HEADER)
      else [text["runs.csv"].split("\n")[0]])
check("series.csv header", [] if text["series.csv"].split("\n")[0] == ",".join(SERIES_HEADER)
      else [text["series.csv"].split("\n")[0]])

# Numbering: the last axis fastest, replicates innermost; seeds from SplitMix64.
expected, problems = [], []
for point, values in enumerate(itertools.product(*[v for _, v in AXES]), start=1):
    for replicate in range(1, REPLICATES + 1):
        run = (point - 1) * REPLICATES + replicate
        expected.append([str(run), str(point), str(replicate), str(run_seed(run)), *values])
got = [[r[k] for k in RUNS_HEADER[:4 + len(AXES)]] for r in runs]
if len(got) != len(expected):
    problems.append(f"{len(got)} rows, wanted {len(expected)}")
problems += [f"row {g}, wanted {e}" for g, e in zip(got, expected) if g != e]
check("run, point, replicate, seed and values of every row", problems)

number = re.compile(r"0|[1-9][0-9]*")
problems = []
for r in runs:
    if r["end"] not in ("esc", "births-limit", "last-tick", "extinct"):
        problems.append(f"run {r['run']}: end={r['end']!r}")
    for k in RUNS_HEADER[:-2]:
        if k != "end" and not number.fullmatch(r[k]):
            problems.append(f"run {r['run']}: {k}={r[k]!r}")
for r in series:
    for k in SERIES_HEADER:
        if k != "seconds" and not number.fullmatch(r[k]):
            problems.append(f"series run {r['run']}: {k}={r[k]!r}")
check("fields are bare whole numbers or an end's name", problems)

problems = []
for where, rows in (("runs.csv", runs), ("series.csv", series)):
    for r in rows:
        alive = int(r["alive"])
        for group in GROUPS + [["not_resistant", "resistant"]]:
            if sum(int(r[k]) for k in group) + int(r["conjugating"]) != alive:
                problems.append(f"{where} run {r['run']} tick {r.get('tick')}: {group}")
check("each count group plus conjugating is alive", problems)

# The derived outcomes: the share as resistant / alive to the last bit, and the first tick of a
# resistant majority agreeing with every sample of the series and with the end.
problems = []
by_run = {}
for r in series:
    by_run.setdefault(r["run"], []).append(r)
for r in runs:
    alive, resistant, share = int(r["alive"]), int(r["resistant"]), r["resistant_share"]
    if (share != "") if alive == 0 else (share == "" or float(share) != resistant / alive):
        problems.append(f"run {r['run']}: resistant_share={share!r}")
    first = r["resistant_majority_tick"]
    if first != "" and (not number.fullmatch(first) or int(first) > int(r["tick"])):
        problems.append(f"run {r['run']}: resistant_majority_tick={first!r}")
    if 2 * resistant > alive and first == "":
        problems.append(f"run {r['run']}: a resistant majority at the end, but no first tick")
    for sample in by_run[r["run"]]:
        tick, majority = int(sample["tick"]), 2 * int(sample["resistant"]) > int(sample["alive"])
        if majority and (first == "" or tick < int(first)) or tick == int(first or -1) and not majority:
            problems.append(f"run {r['run']}: the series at tick {tick} against {first!r}")
check("resistant share and first tick of a resistant majority", problems)

problems = []
for r in series:
    s = r["seconds"]
    if not re.fullmatch(r"(0|[1-9][0-9]*)(\.[0-9])?", s) or Decimal(s) * 5 != int(r["tick"]):
        problems.append(f"run {r['run']} tick {r['tick']}: seconds {s!r}")
check("seconds are tick / 5 as a decimal", problems)


def log_rows(path):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line for line in lines):
        raise ValueError(f"{path}: not CR LF lines")
    return lines[0].decode(), [[int(x) for x in line.split(b",")] for line in lines[1:-1]]


# Each run again through batch, with the run log at the sweep's interval.
replay_problems, series_problems, names = [], [], None
expected_series = []
for r in runs:
    run = int(r["run"])
    assignments = SET + [(name, r[name]) for name, _ in AXES]
    log = f"replay-{run}.csv"
    command = [bin, "batch", "--params", "base.dat"]
    for name, value in assignments:
        command += ["--set", f"{name}={value}"]
    command += ["--seed", r["seed"], "--until", UNTIL, "--regimen-at", REGIMEN,
                "--stop-when-extinct", "--log", log, "--log-interval", str(INTERVAL)]
    done = subprocess.run(command, capture_output=True, text=True)
    lines = done.stdout.splitlines()
    if done.returncode != 0 or not lines:
        replay_problems.append(f"{' '.join(command)}: status {done.returncode} {done.stderr}")
        continue
    end = dict(field.split("=", 1) for field in lines[-1].split())
    for k in ("end", "tick", "births", "alive", "level", "doses"):
        if end.get(k) != r[k]:
            replay_problems.append(f"run {run}: {k}={r[k]} but batch says {lines[-1]!r}")
    header, log_lines = log_rows(log)
    names = names or header
    last_tick = None
    for k, line in enumerate(log_lines):
        tick = k * INTERVAL
        if line[0] != tick // 5:
            series_problems.append(f"run {run}: log line {k + 1} is not tick {tick}")
        alive, counts = line[1], line[5:16]
        conjugating = alive - sum(counts[0:3])
        expected_series.append([run, tick, *line[1:5], *counts, conjugating])
        last_tick = tick
    final = [run, int(r["tick"])] + [int(r[k]) for k in
                                     ("alive", "natural_deaths", "antibiotic_deaths", "level")]
    final += [int(r[k]) for k in COUNTS]
    if last_tick != int(r["tick"]):
        expected_series.append(final)
    elif expected_series[-1] != final:
        series_problems.append(f"run {run}: runs.csv {final} but the log's last line says "
                               f"{expected_series[-1]}")
check("every runs.csv row replays with batch", replay_problems)

got_series = [[int(r[k]) for k in SERIES_HEADER if k != "seconds"] for r in series]
if len(got_series) != len(expected_series):
    series_problems.append(f"{len(got_series)} series rows, wanted {len(expected_series)}")
for g, e in zip(got_series, expected_series):
    if g != e:
        series_problems.append(f"row {g}, wanted {e}")
        break
check("series.csv is the batch log at each interval, then the final state", series_problems)

# variants.csv names each count column's variant as the runs saw it (the log's header).
variants = list(csv.reader(text["variants.csv"].splitlines(), strict=True))
problems = [] if variants[:1] == [["column", "gene", "variant", "name"]] else [variants[:1]]
log_names = next(csv.reader([names])) if names else []
wanted = dict(zip(COUNTS[:9], log_names[5:14]))
got = {row[0]: row[3] for row in variants[1:] if len(row) == 4}
if got != wanted or len(variants) != 10:
    problems.append(f"{variants[1:]}, wanted the names {wanted}")
for row in variants[1:]:
    if len(row) == 4 and (row[2] != row[0][-1] or not row[0].startswith(row[1].lower())):
        problems.append(f"row {row}")
check("variants.csv", problems)

sweep = text["sweep.txt"].splitlines()
check("sweep.txt", [sweep] if not (any(re.fullmatch(r"version=\S+", s) for s in sweep) and
                                   "seed=2026" in sweep and f"runs={len(expected)}" in sweep)
      else [])
print("done")
EOF
)
finish
