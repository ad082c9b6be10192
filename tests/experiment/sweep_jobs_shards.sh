#!/usr/bin/env bash
# The same experiment gives the same files however its runs are spread: over threads, or over
# shards run apart and merged.
source "$(dirname "$0")/sweep_lib.sh"

make_base_params
standard_experiment exp.toml
check "--jobs 1" 0 "" -- sweep exp.toml --jobs 1 --quiet --out one
check "--jobs 4" 0 "" -- sweep exp.toml --jobs 4 --quiet --out four
check "default jobs" 0 "" -- sweep exp.toml --quiet --out all
same_files "--jobs 1 and --jobs 4" one four "${sweep_outputs[@]}"
same_files "--jobs 1 and all cores" one all "${sweep_outputs[@]}"

# Shard K holds the runs r with ((r - 1) mod 3) + 1 == K, whatever ran before it.
for k in 1 2 3; do
    check "shard $k/3" 0 "" -- sweep exp.toml --shard "$k/3" --quiet --out shards
    for file in runs series; do
        got=$(awk -F, 'NR > 1 { print $1 }' "shards/$file.$k-of-3.csv" 2>&1 | uniq | tr '\n' ' ')
        want=$(awk -F, -v k="$k" 'NR > 1 && ($1 - 1) % 3 + 1 == k { print $1 }' "one/$file.csv" |
            uniq | tr '\n' ' ')
        [[ $got == "$want" ]] && pass || fail "$file.$k-of-3.csv holds runs '$got', wanted '$want'"
    done
done
# Shards started at the same moment into a new directory, as a job array starts them.
for k in $(seq 8); do
    "$bin" sweep exp.toml --jobs 1 --quiet --shard "$k/8" --out together 2>"together-$k.err" &
done
wait
check "merge of shards started together" 0 "" -- merge together
same_files "shards started together, merged, and --jobs 1" one together runs.csv series.csv

cp -r shards shards-before-merge
check "merge" 0 "" -- merge shards
same_files "merged shards and --jobs 1" one shards runs.csv series.csv variants.csv experiment.toml

# merge DIR_NAME WHAT_TO_BREAK: a copy of the shards, broken, must be refused by name.
refused_merge() {
    local dir=$1 shard=$2
    check "merge with $dir" 1 "$shard" -- merge "$dir"
    [[ ! -e $dir/runs.csv && ! -e $dir/series.csv ]] && pass ||
        fail "a refused merge of $dir left runs.csv or series.csv behind"
}
cp -r shards-before-merge no-runs-2 && rm no-runs-2/runs.2-of-3.csv
refused_merge no-runs-2 "2-of-3"
cp -r shards-before-merge no-series-3 && rm no-series-3/series.3-of-3.csv
refused_merge no-series-3 "3-of-3"
# An interrupted shard: its last run's row is missing.
cp -r shards-before-merge short-1 && sed -i '$d' short-1/runs.1-of-3.csv
refused_merge short-1 "1-of-3"

check "shard 0 of 3" 2 "shard" -- sweep exp.toml --shard 0/3 --quiet --out bad
check "shard 4 of 3" 2 "shard" -- sweep exp.toml --shard 4/3 --quiet --out bad
check "shard not K/N" 2 "shard" -- sweep exp.toml --shard x --quiet --out bad
check "shard without its count" 2 "shard" -- sweep exp.toml --shard 2 --quiet --out bad
sed '/^seed = /d' exp.toml >clock.toml
check "shard of a clock-seeded sweep" 2 "seed" -- sweep clock.toml --shard 1/3 --quiet --out bad
finish
