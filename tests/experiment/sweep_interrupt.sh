#!/usr/bin/env bash
# A sweep stopped by SIGINT or SIGTERM leaves whole rows only, and --resume finishes it into
# the files an uninterrupted sweep writes. The clock's seed, when the file has none, survives.
source "$(dirname "$0")/sweep_lib.sh"

# long_experiment FILE [SEED]: 8 runs long enough that a signal finds some of them running.
long_experiment() {
    cat >"$1" <<EOF
[vary]
mutationOdds = [50, 100]

[run]
replicates = 4
${2:+seed = $2}
until = 4300
interval = 25
EOF
}

# Whole lines only: each file ends with LF and each CSV line has the header's fields.
files_whole() {
    python3 - "$1" <<'EOF'
import csv, os, sys
d = sys.argv[1]
problems = []
for name in sorted(os.listdir(d)):
    with open(os.path.join(d, name), "rb") as f:
        data = f.read()
    if data and not data.endswith(b"\n"):
        problems.append(f"{name} ends inside a line")
    if name.endswith(".csv"):
        rows = list(csv.reader(data.decode().splitlines()))
        problems += [f"{name} line {i + 1} has {len(r)} fields, the header {len(rows[0])}"
                     for i, r in enumerate(rows) if len(r) != len(rows[0])]
print("; ".join(problems))
EOF
}

# interrupted NAME SIGNAL STATUS FILE DIR: the sweep with 2 workers, signalled once the
# first row is written, then resumed.
interrupted() {
    local name=$1 signal=$2 want=$3 file=$4 dir=$5
    "$bin" sweep "$file" --jobs 2 --out "$dir" >"$name.out" 2>"$name.err" &
    local pid=$! waited=0
    until [[ $(wc -l 2>/dev/null <"$dir/runs.csv" || echo 0) -ge 2 ]] || ! kill -0 "$pid" 2>/dev/null ||
        ((waited >= 300)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill "-$signal" "$pid"
    waited=0
    while kill -0 "$pid" 2>/dev/null && ((waited < 200)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$name: the sweep still runs 20 s after SIG$signal"
        kill -KILL "$pid"
    fi
    wait "$pid"
    local got=$?
    [[ $got -eq $want ]] && pass || fail "$name: status $got after SIG$signal, wanted $want"
    local rows total
    rows=$(($(cat "$dir/runs.csv" 2>/dev/null | wc -l) - 1))
    total=$(sed -n 's/^runs=//p' "$dir/sweep.txt" 2>/dev/null)
    ((rows >= 0 && rows < ${total:-0})) && pass ||
        fail "$name: $rows of '$total' rows in runs.csv after SIG$signal (wanted some, not all)"
    local broken
    broken=$(files_whole "$dir")
    [[ -z $broken ]] && pass || fail "$name: after SIG$signal: $broken"
    check "$name: --resume" 0 "" -- sweep "$file" --resume --quiet --out "$dir"
}

# The clock's seed: printed, recorded, and reused by --resume.
long_experiment clock.toml
interrupted sigint INT 130 clock.toml clock.out
seed=$(sed -n 's/^seed: \([0-9][0-9]*\)$/\1/p' sigint.err)
[[ -n $seed ]] && pass || fail "no 'seed: S' line on stderr: $(cat sigint.err)"
grep -qx "seed=$seed" clock.out/sweep.txt && pass ||
    fail "sweep.txt does not record seed $seed: $(cat clock.out/sweep.txt)"

long_experiment fixed.toml "${seed:-1}"
check "uninterrupted sweep" 0 "" -- sweep fixed.toml --quiet --out whole
same_files "SIGINT, --resume, and a sweep with the printed seed" whole clock.out \
    runs.csv series.csv variants.csv sweep.txt

interrupted sigterm TERM 143 fixed.toml term.out
same_files "SIGTERM, --resume, and an uninterrupted sweep" whole term.out "${sweep_outputs[@]}"
check "--resume of a finished sweep" 0 "" -- sweep fixed.toml --resume --quiet --out term.out
same_files "a finished sweep resumed" whole term.out "${sweep_outputs[@]}"

# A resume that finds no series.csv starts again from run 1, and says so.
rm term.out/series.csv
check "--resume without series.csv" 0 '^sweep: no series\.csv in term\.out; starting again from run 1$' \
    -- sweep fixed.toml --resume --quiet --out term.out
same_files "a sweep resumed without series.csv" whole term.out "${sweep_outputs[@]}"
finish
