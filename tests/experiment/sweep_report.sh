#!/usr/bin/env bash
# `report` on the directories a sweep leaves: its summary.csv recomputed by pandas and scipy
# figure by figure, points of one run, a sweep not yet whole, its shards before a merge, what
# is no sweep at all; and the table a sweep prints at its end on a terminal, and only there.
source "$(dirname "$0")/sweep_lib.sh"

cat >exp.toml <<'TOML'
[set]
mutationOdds = 20
[vary]
doseCount = [1, 3]
"lifespanPool.1.name" = ["Long, slow", "Quick"]
[run]
replicates = 6
seed = 77
until = 2500
regimen_at = [600]
interval = 50
TOML
sed -e 's/replicates = 6/replicates = 1/' exp.toml >single.toml

# recomputed NAME DIR: summary.csv agrees with pandas and scipy on runs.csv.
recomputed() {
    /usr/bin/python3 "$here/summary_check.py" "$2" >check.txt 2>&1
    echo done >>check.txt
    tally <check.txt
}

check "the sweep" 0 "" -- sweep exp.toml --quiet
check "report" 0 "^24 of 24 runs$" -- report exp.out
grep -q '^point  doseCount  lifespanPool.1.name  runs' out.txt && pass ||
    fail "report: no table header: $(cat out.txt)"
grep -q '^1      1          Long, slow' out.txt && pass || fail "report: no point 1: $(cat out.txt)"
recomputed "the summary" exp.out

check "one run a point" 0 "" -- sweep single.toml --quiet
check "report of single runs" 0 "^\\* one run: no interval$" -- report single.out
recomputed "single runs" single.out

# A sweep cut short, with the row it was writing: what is there, and how much.
mkdir part.out
cp exp.out/experiment.toml exp.out/sweep.txt part.out/
head -n 10 exp.out/runs.csv >part.out/runs.csv
sed -n 11p exp.out/runs.csv | head -c 30 >>part.out/runs.csv
check "an unfinished sweep" 0 "^9 of 24 runs \\(the sweep is unfinished" -- report part.out
head -n 10 exp.out/runs.csv >part.out/runs.csv
check "whole rows" 0 "" -- report part.out
recomputed "an unfinished sweep" part.out

# The shards before their merge give the same summary as the merged files.
for k in 1 2 3; do
    "$bin" sweep exp.toml --quiet --out shards.out --shard "$k/3" || fail "shard $k: status $?"
done
check "shards" 0 "^24 of 24 runs$" -- report shards.out
same_files "the shards' summary" exp.out shards.out summary.csv series_summary.csv
# Another experiment in the same directory takes the old summary away with the old runs.
"$bin" sweep single.toml --quiet --out shards.out --replace || fail "--replace: status $?"
[[ ! -e shards.out/summary.csv && ! -e shards.out/series_summary.csv ]] && pass ||
    fail "--replace left another sweep's summary: $(ls shards.out)"

mkdir empty
check "no sweep" 1 "^selvagorium: empty holds no sweep \\(no experiment\\.toml\\)$" -- report empty
check "no directory" 1 "^selvagorium: missing is not a directory of a sweep$" -- report missing
check "no directory given" 2 "dir is required" -- report

# The table at a sweep's end: on a terminal, not with --quiet, not into a pipe.
script -qec "$bin sweep exp.toml --out tty.out" /dev/null >tty.txt 2>&1
grep -q "^24 of 24 runs" tty.txt && grep -q "Wilson" tty.txt && pass ||
    fail "no table at the end of a sweep on a terminal: $(cat tty.txt)"
script -qec "$bin sweep exp.toml --out quiet.out --quiet" /dev/null >quiet.txt 2>&1
grep -q "runs" quiet.txt && fail "--quiet printed: $(cat quiet.txt)" || pass
check "into a pipe" 0 "" -- sweep exp.toml --out pipe.out
[[ ! -s out.txt ]] && pass || fail "a sweep into a pipe printed: $(cat out.txt)"

# series.csv with the varied values: the same from shards and a merge, and from a resume.
sed -e 's/^interval = 50$/interval = 50\nseries_parameters = true/' -e 's/Long, slow/Long/' \
    exp.toml >withvalues.toml
check "series_parameters" 0 "" -- sweep withvalues.toml --quiet
head -n 1 withvalues.out/series.csv | grep -q ',conjugating,doseCount,lifespanPool\.1\.name$' &&
    grep -q ',3,Long$' withvalues.out/series.csv && pass ||
    fail "series.csv without the varied values: $(head -n 2 withvalues.out/series.csv)"
for k in 1 2; do
    "$bin" sweep withvalues.toml --quiet --out withshards.out --shard "$k/2" || fail "shard $k: $?"
done
check "merge with values" 0 "" -- merge withshards.out
same_files "merged series with values" withvalues.out withshards.out runs.csv series.csv
cp -r withvalues.out resumed.out
head -c 5000 withvalues.out/series.csv >resumed.out/series.csv
check "resume with values" 0 "" -- sweep withvalues.toml --quiet --out resumed.out --resume
same_files "resumed series with values" withvalues.out resumed.out runs.csv series.csv

# series = false: runs.csv alone, the same rows; shards, merge and resume without a series.
sed -e 's/^series_parameters = true$/series = false/' withvalues.toml >noseries.toml
check "series = false" 0 "" -- sweep noseries.toml --quiet
[[ ! -e noseries.out/series.csv ]] && pass || fail "series = false wrote series.csv"
cmp -s noseries.out/runs.csv withvalues.out/runs.csv && pass ||
    fail "series = false changed runs.csv"
for k in 1 2; do
    "$bin" sweep noseries.toml --quiet --out noseries_shards.out --shard "$k/2" || fail "shard $k: $?"
done
check "merge without series" 0 "" -- merge noseries_shards.out
same_files "merged without series" noseries.out noseries_shards.out runs.csv
[[ -z $(ls noseries_shards.out | grep series) ]] && pass ||
    fail "a shard or merge without series wrote $(ls noseries_shards.out)"
cp -r noseries.out noresume.out
head -n 5 noseries.out/runs.csv >noresume.out/runs.csv
check "resume without series" 0 "sweep: 4 of 24 runs done; going on from run 5" -- \
    sweep noseries.toml --quiet --out noresume.out --resume
same_files "resumed without series" noseries.out noresume.out runs.csv
check "report without series" 0 "^24 of 24 runs$" -- report noseries.out

# Colonies that mutate fast: some taken over, many gone extinct or cut short first, so that the
# time to takeover has censored runs and, at point 1, a median that is reached.
cat >takeover.toml <<'TOML'
[set]
mutationOdds = 3
[vary]
doseCount = [1, 6]
[run]
replicates = 20
seed = 5
until = 4000
regimen_at = [600]
series = false
TOML
check "a sweep with takeovers" 0 "" -- sweep takeover.toml --quiet
check "report of takeovers" 0 "^point  ever taken over %" -- report takeover.out
grep -q '^1,1,median_takeover_tick,20,[0-9]' takeover.out/summary.csv && pass ||
    fail "takeovers: no median reached at point 1: $(cat takeover.out/summary.csv)"
recomputed "the time to takeover" takeover.out
finish
