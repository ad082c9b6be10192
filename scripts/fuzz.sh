#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz preset (build it first: cmake --preset fuzz &&
# cmake --build --preset fuzz).
#   scripts/fuzz.sh --smoke             each target a fixed number of executions on its seeds
#   scripts/fuzz.sh [SECONDS] [WORKERS] [TARGET...]
#                                       each target for SECONDS (default 600) on WORKERS
#                                       processes (default every core), one after the other
# The long mode keeps a growing corpus in build/fuzz/corpus/NAME, and writes what it finds
# (crashes, leaks, timeouts) as build/fuzz/findings/NAME-*, with the logs in build/fuzz/logs.
# The seed corpora in fuzz/corpus stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/fuzz/fuzz
targets=(param_file run_keys forms_keys run_log experiment sweep_dir report)

# The options of a target: its dictionary and the longest input worth trying.
options() {
    case $1 in
        param_file) echo "-max_len=512" ;;
        run_keys | forms_keys) echo "-max_len=1024 -dict=fuzz/dict/keys.dict" ;;
        run_log) echo "-max_len=8192 -dict=fuzz/dict/run_log.dict" ;;
        # Long enough for a key or header of 50,000 parts, as deep as overflows the parser.
        experiment) echo "-max_len=131072 -dict=fuzz/dict/experiment.dict" ;;
        # Room for the four shard files of its small sweep and their record.
        sweep_dir) echo "-max_len=8192 -dict=fuzz/dict/sweep_dir.dict" ;;
        # Room for a few runs of both shards, and for a line past the longest a sweep writes.
        report) echo "-max_len=16384 -dict=fuzz/dict/report.dict" ;;
    esac
}

# Enough to pass every seed and a few thousand mutations of them in a few seconds.
smoke_runs() {
    case $1 in
        param_file) echo 3000 ;;
        experiment) echo 5000 ;;
        sweep_dir) echo 3000 ;;
        report) echo 2000 ;;
        *) echo 20000 ;;
    esac
}

if [[ ${1:-} == --smoke ]]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for t in "${targets[@]}"; do
        mkdir -p "$scratch/$t"
        # New inputs go to the first directory, so the tree's seeds stay untouched.
        # shellcheck disable=SC2046
        if ! "$bin/fuzz_$t" $(options "$t") -runs="$(smoke_runs "$t")" \
            -artifact_prefix="$scratch/" "$scratch/$t" "fuzz/corpus/$t" >"$scratch/$t.log" 2>&1; then
            cat "$scratch/$t.log" >&2
            echo "fuzz_$t: a finding (above)" >&2
            exit 1
        fi
        echo "fuzz_$t: $(grep -E '^Done' "$scratch/$t.log")"
    done
    exit 0
fi

seconds=${1:-600}
workers=${2:-$(nproc)}
shift $(($# < 2 ? $# : 2))
[[ $# -gt 0 ]] && targets=("$@")
mkdir -p build/fuzz/findings build/fuzz/logs
for t in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$t
    mkdir -p "$corpus"
    echo "== fuzz_$t: ${seconds}s on $workers workers"
    # shellcheck disable=SC2046
    "$bin/fuzz_$t" $(options "$t") -fork="$workers" -ignore_crashes=1 \
        -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$t-" "$corpus" "fuzz/corpus/$t" \
        2>&1 | tee "build/fuzz/logs/$t.log" | grep -E '^#[0-9]+:' | tail -1 || true
done
ls build/fuzz/findings
