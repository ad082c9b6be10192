#!/usr/bin/env bash
# Named points: [[point]] tables crossed with the grid, numbered outermost, labelled in
# runs.csv, each run replayed with batch; the regimen trap warned of once per point; a bad
# point refused at its place.
source "$(dirname "$0")/sweep_lib.sh"

make_base_params
cat >points.toml <<'EOF'
params = "base.dat"

[set]
conjugationOdds = 5

[[point]]
label = "packed, doses"
doseIntervalTicks = 200
riseTicks = 300

[[point]]
doseCount = 2
peakLevel = 20000

[[point]]
label = "control"

[vary]
mutationOdds = [10, 100]

[run]
replicates = 2
seed = 77
until = 2000
regimen_at = [900]
interval = 50
EOF
check "the sweep of named points" 0 "" -- sweep points.toml
# The trap is told once per grid point, not once per run, and never refuses.
[[ $(grep -cE 'warning: grid point [12] \(point "packed, doses", mutationOdds=1?[01]0\): doseIntervalTicks 200 is at most riseTicks 300' err.txt) -eq 2 &&
    $(grep -c warning err.txt) -eq 2 ]] && pass || fail "trap warnings: $(cat err.txt)"

[[ $(tail -n 1 err.txt) == "selvagorium: sweep done: 12 runs in points.out/runs.csv and points.out/series.csv, with variants.csv, experiment.toml, params.dat and sweep.txt beside them" ]] &&
    pass || fail "the sweep's last line: $(tail -n 1 err.txt)"

tally < <(python3 - "$bin" points.out <<'EOF'
import csv, subprocess, sys

bin, out = sys.argv[1], sys.argv[2]
POINTS = [("packed, doses", [("doseIntervalTicks", "200"), ("riseTicks", "300")]),
          ("", [("doseCount", "2"), ("peakLevel", "20000")]),
          ("control", [])]
AXIS = ("mutationOdds", ["10", "100"])
REPLICATES, BASE_SEED = 2, 77
M = (1 << 64) - 1


def run_seed(run):
    z = (BASE_SEED + run * 0x9E3779B97F4A7C15) & M
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M
    return z ^ (z >> 31)


def check(name, problems):
    print(f"FAIL: {name}: " + "; ".join(map(str, problems[:5])) if problems else f"ok {name}")


with open(f"{out}/runs.csv", newline="") as f:
    header = f.readline().rstrip("\n")
    f.seek(0)
    runs = list(csv.DictReader(f, strict=True))
check("runs.csv header: the label after the seed, before the varied names",
      [] if header.startswith("run,point,replicate,seed,label,mutationOdds,end,tick,")
      else [header])

# Named points outermost, then the axis, replicates innermost.
expected, problems = [], []
for n, (label, sets) in enumerate(POINTS):
    for v, value in enumerate(AXIS[1]):
        point = n * len(AXIS[1]) + v + 1
        for replicate in range(1, REPLICATES + 1):
            run = (point - 1) * REPLICATES + replicate
            expected.append(([str(run), str(point), str(replicate), str(run_seed(run)), label,
                              value], sets))
got = [[r[k] for k in ("run", "point", "replicate", "seed", "label", AXIS[0])] for r in runs]
if len(got) != len(expected):
    problems.append(f"{len(got)} rows, wanted {len(expected)}")
problems += [f"row {g}, wanted {e}" for g, (e, _) in zip(got, expected) if g != e]
check("run, point, replicate, seed, label and value of every row", problems)

replays, warnings = [], []
for r, (_, sets) in zip(runs, expected):
    command = [bin, "batch", "--params", f"base.dat", "--set", "conjugationOdds=5"]
    for name, value in sets + [(AXIS[0], r[AXIS[0]])]:
        command += ["--set", f"{name}={value}"]
    command += ["--seed", r["seed"], "--until", "2000", "--regimen-at", "900",
                "--stop-when-extinct"]
    done = subprocess.run(command, capture_output=True, text=True)
    lines = done.stdout.splitlines()
    if done.returncode != 0 or not lines:
        replays.append(f"{' '.join(command)}: status {done.returncode} {done.stderr}")
        continue
    end = dict(field.split("=", 1) for field in lines[-1].split())
    for k in ("end", "tick", "births", "alive", "level", "doses"):
        if end.get(k) != r[k]:
            replays.append(f"run {r['run']}: {k}={r[k]} but batch says {lines[-1]!r}")
    if ("doseIntervalTicks 200 is at most riseTicks 300" in done.stderr) != (r["label"] == "packed, doses"):
        warnings.append(f"run {r['run']}: batch's stderr {done.stderr!r}")
check("every row replays with batch from [set], its point and its value", replays)
check("batch warns of the trap exactly for the trapped point", warnings)
print("done")
EOF
)

# Shards and merge number named points as one process does.
mkdir whole && cp points.out/runs.csv points.out/series.csv whole/
for k in 1 2 3; do
    check "shard $k/3" 0 "" -- sweep points.toml --quiet --shard $k/3 --out sharded.out
done
grep -q 'sweep done' err.txt && fail "a quiet shard named what it wrote: $(cat err.txt)" || pass
check "the last shard, not quiet" 0 'sweep done: 4 runs of shard 3 of 3 in sharded\.out/runs\.3-of-3\.csv .*; selvagorium merge sharded\.out joins the shards once all are done$' \
    -- sweep points.toml --resume --shard 3/3 --out sharded.out
check "merge" 0 "" -- merge sharded.out
same_files "merged named points" whole sharded.out runs.csv series.csv

# A merge refused names every shard at once, and the commands it gives finish them.
rm sharded.out/runs.csv sharded.out/series.csv
rm sharded.out/runs.1-of-3.csv
sed -i '$d' sharded.out/runs.2-of-3.csv
check "merge of two shards wanting" 1 '^selvagorium: 2 of 3 shards in sharded\.out cannot be merged:$' -- merge sharded.out
grep -q '^selvagorium: shard 1 of 3 is missing: no sharded\.out/runs\.1-of-3\.csv$' err.txt &&
    grep -q '^selvagorium: shard 2 of 3 is incomplete: run 11 is not in sharded\.out/runs\.2-of-3\.csv$' err.txt &&
    ! grep -qv '^selvagorium: ' err.txt && pass || fail "merge's refusal: $(cat err.txt)"
mapfile -t finish < <(sed -n 's/^selvagorium: \(selvagorium sweep .*\)$/\1/p' err.txt)
[[ ${#finish[@]} -eq 2 ]] && pass || fail "merge gave ${#finish[@]} commands: $(cat err.txt)"
for command in "${finish[@]}"; do
    read -ra words <<<"${command/EXPERIMENT.toml/points.toml}"
    check "the command merge gave: ${words[*]}" 0 "" -- "${words[@]:1}" --quiet
done
check "merge once finished" 0 "" -- merge sharded.out
same_files "merged after finishing" whole sharded.out runs.csv series.csv

# params show warns of the trap and shows the file all the same.
check "params set of a trapped regimen" 0 "" -- params set trap.dat doseIntervalTicks=300 riseTicks=300
check "params show of a trapped regimen" 0 'selvagorium: warning: trap\.dat: doseIntervalTicks 300 is at most riseTicks 300' \
    -- params show trap.dat
grep -q '^doseIntervalTicks = 300$' out.txt && pass || fail "params show left out the values"
check "params show of the defaults" 0 "" -- params show
grep -q warning err.txt && fail "the defaults are not in the trap: $(cat err.txt)" || pass

# refused NAME PATTERN TOML: the experiment is refused with status 1 at the offending place.
refused() {
    printf '%s\n' "$3" >"$1.toml"
    check "$1" 1 "$2" -- sweep "$1.toml" --quiet
    [[ ! -e $1.out ]] && pass || fail "$1: the refused sweep left $1.out behind"
}
refused unknown '^selvagorium: unknown\.toml:3:1: unknown parameter "doseInterval"; did you mean doseIntervalTicks\?$' \
    $'[[point]]\nlabel = "a"\ndoseInterval = 100'
refused repeated_label '^selvagorium: repeated_label\.toml:4:9: label = "a": given twice, first at 2:9' \
    $'[[point]]\nlabel = "a"\n[[point]]\nlabel = "a"'
refused clash '^selvagorium: clash\.toml:5:1: peakLevel: varied at 2:1 and set by a point here' \
    $'[vary]\npeakLevel = [5000, 6000]\n[[point]]\nlabel = "a"\npeakLevel = 7000'
refused point_refused 'grid point 2 \(point "b", peakLevel=5000\): stage2End is 10' \
    $'[[point]]\nlabel = "a"\n[[point]]\nlabel = "b"\nstage2End = 10\n[vary]\npeakLevel = [5000]'
finish
