#!/usr/bin/env bash
# One writer per sweep directory, with real processes side by side: a second sweep, resume or
# merge of a directory in use is refused at once and names the holder, and leaves the holder's
# files whole; the shards of one sweep still run together.
source "$(dirname "$0")/sweep_lib.sh"

# experiment FILE UNTIL REPLICATES ODDS: a one-axis grid; long ones hold their lock for minutes.
experiment() {
    cat >"$1" <<EOF
[vary]
mutationOdds = [$4, 100]

[run]
replicates = $3
seed = 11
until = $2
interval = 50
EOF
}

# hold NAME LOCKFILE ARGS...: starts the program in the background and waits, at most 120 s,
# until it has written its id in its lock file and set up the directory (experiment.toml, which
# it writes last of the set-up: a shard takes its lock before); its id is then in $holder.
hold() {
    local name=$1 lock=$2 waited=0
    shift 2
    "$bin" "$@" >"$name.out" 2>"$name.err" &
    holder=$!
    until holding "$lock" || ((waited >= 1200)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    holding "$lock" && pass ||
        fail "$name: $lock does not name process $holder in a set-up directory after 120 s: $(cat "$name.err")"
}

holding() {
    [[ $(cat "$1" 2>/dev/null) == "$holder" && -f $(dirname "$1")/experiment.toml ]]
}

# release NAME: stops the holder and waits for it, at most 20 s.
release() {
    local waited=0
    kill -TERM "$holder" 2>/dev/null
    while kill -0 "$holder" 2>/dev/null && ((waited < 200)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -0 "$holder" 2>/dev/null && {
        fail "$1: process $holder still runs 20 s after SIGTERM"
        kill -KILL "$holder"
    }
    wait "$holder" 2>/dev/null
}

# whole_rows NAME FILE...: no NUL byte, the last line ended, every line as many fields as the first.
whole_rows() {
    local name=$1 file
    shift
    for file in "$@"; do
        if ! python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\n")
ok = b"\0" not in data and data.endswith(b"\n") and len({l.count(b",") for l in lines[:-1]}) == 1
sys.exit(0 if ok else 1)' "$file"; then
            fail "$name: $file is not a header and whole rows"
            return
        fi
    done
    pass
}

experiment long.toml 32000 200 10
experiment other.toml 32000 200 20
experiment short.toml 3000 2 10
experiment short2.toml 3000 2 20

# A whole sweep in use: every other writer of the directory is refused, naming it.
hold "sweep" busy/sweep.lock sweep long.toml --jobs 1 --quiet --out busy
in_use="busy is in use by another sweep or merge \\(process $holder holds sweep.lock\\)"
check "another experiment" 1 "$in_use" -- sweep other.toml --quiet --out busy
check "the same sweep again" 1 "$in_use" -- sweep long.toml --quiet --out busy
check "--resume" 1 "$in_use" -- sweep long.toml --quiet --resume --out busy
check "--replace" 1 "$in_use" -- sweep other.toml --quiet --replace --out busy
check "a shard" 1 "$in_use" -- sweep long.toml --quiet --shard 1/2 --out busy
check "merge" 1 "$in_use" -- merge busy
[[ $(cat busy/sweep.lock) == "$holder" ]] && pass || fail "a refused writer rewrote sweep.lock"
cmp -s busy/experiment.toml long.toml && pass || fail "a refused sweep replaced experiment.toml"
release "sweep"
whole_rows "the holder's files after the refusals" busy/runs.csv busy/series.csv

# A shard in use: a merge or a whole sweep is refused naming it, the same shard too, while
# another shard of the sweep runs beside it.
hold "shard" shards/sweep.1-of-2.lock sweep long.toml --jobs 1 --quiet --shard 1/2 --out shards
in_shard="shards is in use by another sweep or merge \\(process $holder holds sweep.1-of-2.lock\\)"
check "merge beside a shard" 1 "$in_shard" -- merge shards
check "a whole sweep beside a shard" 1 "$in_shard" -- sweep long.toml --quiet --out shards
check "the same shard again" 1 "$in_shard" -- sweep long.toml --quiet --shard 1/2 --out shards
shard1=$holder
hold "the other shard" shards/sweep.2-of-2.lock sweep long.toml --jobs 1 --quiet --shard 2/2 \
    --out shards
release "the other shard"
holder=$shard1
release "shard"
whole_rows "both shards' files" shards/runs.1-of-2.csv shards/series.2-of-2.csv

# Two sweeps of different experiments started together: one writes, the other is refused,
# and the files are the writer's alone.
check "reference short" 0 "" -- sweep short.toml --jobs 1 --quiet --out ref_short
check "reference short2" 0 "" -- sweep short2.toml --jobs 1 --quiet --out ref_short2
for round in 1 2 3 4 5; do
    "$bin" sweep short.toml --jobs 1 --quiet --out "race$round" 2>"a$round.err" &
    a=$!
    "$bin" sweep short2.toml --jobs 1 --quiet --out "race$round" 2>"b$round.err" &
    b=$!
    wait "$a"
    sa=$?
    wait "$b"
    sb=$?
    if [[ $sa -eq 0 && $sb -eq 1 ]]; then
        same_files "round $round, the first wrote" ref_short "race$round" runs.csv series.csv
    elif [[ $sa -eq 1 && $sb -eq 0 ]]; then
        same_files "round $round, the second wrote" ref_short2 "race$round" runs.csv series.csv
    else
        fail "round $round: statuses $sa and $sb: $(cat "a$round.err" "b$round.err")"
    fi
done

# Shards of two experiments started together: the directory is set up for one of them.
for round in 1 2 3 4 5 6 7 8; do
    "$bin" sweep short.toml --jobs 1 --quiet --shard 1/2 --out "mixed$round" 2>"a$round.err" &
    a=$!
    "$bin" sweep short2.toml --jobs 1 --quiet --shard 2/2 --out "mixed$round" 2>"b$round.err" &
    b=$!
    wait "$a"
    sa=$?
    wait "$b"
    sb=$?
    if [[ $sa -eq 0 && $sb -eq 1 ]]; then
        cmp -s short.toml "mixed$round/experiment.toml" && pass ||
            fail "round $round: shard 1/2 ran, but experiment.toml is not its own"
    elif [[ $sa -eq 1 && $sb -eq 0 ]]; then
        cmp -s short2.toml "mixed$round/experiment.toml" && pass ||
            fail "round $round: shard 2/2 ran, but experiment.toml is not its own"
    else
        fail "shards of two experiments, round $round: statuses $sa and $sb: $(cat "a$round.err" "b$round.err")"
    fi
done

# Merges started together: each writes the whole merge or is refused, and none leaves its
# temporary behind.
for k in 1 2 3; do
    "$bin" sweep short.toml --jobs 1 --quiet --shard "$k/3" --out merged >/dev/null 2>&1 ||
        fail "shard $k/3 of short.toml"
done
for round in 1 2 3; do
    pids=()
    for m in 1 2 3 4; do
        "$bin" merge merged 2>"merge$m.err" &
        pids+=($!)
    done
    ok=0
    for m in 1 2 3 4; do
        wait "${pids[m - 1]}"
        case $? in
        0) ok=$((ok + 1)) ;;
        1) grep -q "merged is in use by another sweep or merge" "merge$m.err" ||
            fail "round $round, merge $m: $(cat "merge$m.err")" ;;
        *) fail "round $round, merge $m: status $?: $(cat "merge$m.err")" ;;
        esac
    done
    ((ok >= 1)) && pass || fail "round $round: every merge was refused"
    same_files "merges of round $round" ref_short merged runs.csv series.csv
    compgen -G 'merged/*.merging*' >/dev/null && fail "round $round: $(ls merged)" || pass
done
finish
