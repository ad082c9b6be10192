#!/usr/bin/env bash
# GNU parallel runs the shards as a user would type it, and their merge is the one-process sweep.
source "$(dirname "$0")/sweep_lib.sh"

command -v parallel >/dev/null || {
    fail "GNU parallel is not installed (Debian package parallel)"
    finish
    exit
}
make_base_params
standard_experiment exp.toml
check "--jobs 1" 0 "" -- sweep exp.toml --jobs 1 --quiet --out one
parallel --will-cite --halt now,fail=1 "$bin" sweep exp.toml --jobs 1 --quiet --shard {}/8 \
    ::: $(seq 8) >parallel.out 2>&1 && pass || fail "parallel: $(cat parallel.out)"
check "merge" 0 "" -- merge exp.out
same_files "shards from GNU parallel, merged, and --jobs 1" one exp.out "${sweep_outputs[@]}"
finish
