#!/usr/bin/env bash
# The command line as one tree: the interactive program's options are refused before a
# subcommand, naming where they go, and every subcommand keeps the exit statuses of the README.
source "$(dirname "$0")/../support/command_lib.sh"

# A placement that was once ignored would run the subcommand: nothing of it may happen.
placed() {
    local name=$1 pattern=$2
    shift 3
    rm -f d.csv
    check "$name" 2 "$pattern" -- "$@"
    [[ ! -e d.csv ]] && pass || fail "$name: the subcommand ran all the same"
}

placed "--seed before batch" "--seed goes after batch" -- --seed 5 batch --until 10 --dump d.csv
placed "--preset before batch" "--preset goes after batch" -- \
    --preset full-course batch --seed 3 --until 30 --dump d.csv
placed "--regimen-at before batch" "--regimen-at goes after batch" -- \
    --regimen-at 2000 batch --seed 3 --until 30 --dump d.csv
placed "--params before presets" "--params is an option of selvagorium alone" -- \
    --params X presets
placed "--until before params show" "--until is an option of selvagorium alone" -- \
    --until 3 params show
placed "--seed before sweep" "--seed is an option of selvagorium alone" -- \
    --seed 1 sweep nothing.toml
placed "--params before chart" "--params is an option of selvagorium alone" -- \
    --params X chart nothing.log
placed "--until before merge" "--until is an option of selvagorium alone" -- --until 3 merge .
placed "a second subcommand" "not expected: presets" -- batch --seed 1 --until 3 --dump d.csv presets

# One exit status table for every subcommand: 0 done, 1 a file or a refused value, 2 bad usage.
check "batch runs" 0 "^end=esc tick=3 " -- batch --seed 1 --until 3
check "batch bad file" 1 "^selvagorium: nothing.dat: No such file or directory" -- \
    batch --params nothing.dat
check "batch refused value" 1 "^selvagorium: .*doseCount" -- batch --set doseCount=0
check "batch bad usage" 2 "" -- batch --seed x
check "params show" 0 "^seedPosition = 1340" -- params show
check "params set refused" 1 '^selvagorium: unknown parameter "foo"' -- params set p.dat foo=1
check "params bad file" 1 "^selvagorium: nothing.dat: No such file or directory" -- \
    params show nothing.dat
check "params bad usage" 2 "" -- params
check "presets" 0 "^full-course " -- presets
check "presets bad usage" 2 "" -- presets extra
check "sweep bad file" 1 "^selvagorium: nothing.toml: No such file or directory" -- \
    sweep nothing.toml
check "sweep bad usage" 2 "" -- sweep x.toml --shard 4/3
check "merge bad directory" 1 "^selvagorium: .*holds no sweep" -- merge .
check "merge bad usage" 2 "" -- merge
check "chart bad file" 1 "^selvagorium: nothing.log: No such file or directory" -- \
    chart nothing.log
check "chart bad usage" 2 "" -- chart
for run in 0 -3 x 99999999999; do
    check "chart --run $run" 2 "^selvagorium: --run: $run is not a run number, a whole number from 1$" -- \
        chart --run "$run" nothing.log
done
check "interactive bad usage" 2 "" -- --seed x
check "unknown subcommand" 2 "" -- bake

finish
