#!/usr/bin/env bash
# Under a file-size limit (ulimit -f) a write past it fails like a full disk: status 1, a
# message naming the file, whole lines kept, no temporary left; never death by SIGXFSZ.
source "$(dirname "$0")/../support/command_lib.sh"

# Every file under DIR (or the file) ends with a whole line, and none is a temporary.
whole_and_tidy() {
    local name=$1 file
    shift
    for file in $(find "$@" -type f); do
        [[ ! -s $file || $(tail -c 1 "$file" | od -An -c | tr -d ' ') == '\n' ]] ||
            fail "$name: $file ends inside a line"
        [[ $file != *.merging* && $file != *.tmp* ]] || fail "$name: $file left behind"
    done
    pass
}

# limited NAME BLOCKS FILE_PATTERN -- ARGS...: the program under a limit of BLOCKS x 1 KiB.
limited() {
    local name=$1 blocks=$2 pattern=$3
    shift 4
    run_check "$name" 1 "$pattern: File too large" -- \
        bash -c 'ulimit -f "$1"; shift; exec timeout 60 "$@"' limit "$blocks" "$bin" "$@"
}

limited "batch --log" 8 "run\.log" -- batch --seed 5 --log run.log --log-interval 1
whole_and_tidy "batch --log" run.log

cat >exp.toml <<EOF2
[vary]
mutationOdds = [50, 100]

[run]
replicates = 2
seed = 3
until = 2000
interval = 5
EOF2
limited "sweep" 16 "series\.csv" -- sweep exp.toml --quiet --out cut
whole_and_tidy "sweep" cut

for k in 1 2; do
    check "shard $k/2" 0 "" -- sweep exp.toml --shard "$k/2" --quiet --out shards
done
limited "merge" 16 "series\.csv" -- merge shards
whole_and_tidy "merge" shards
[[ ! -e shards/series.csv && ! -e shards/runs.csv ]] && pass ||
    fail "merge: a cut merged file left in the shards' place"
finish
