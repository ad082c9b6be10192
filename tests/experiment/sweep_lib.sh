# Shared by the sweep scripts: the program, a scratch directory as the current one, the tally
# of checks, and the experiment most of them run. Source it with the program as $1.
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../support/command_lib.sh"

# same_files NAME DIR_A DIR_B FILE...: the files are byte for byte the same in both.
same_files() {
    local name=$1 a=$2 b=$3 file differ=()
    shift 3
    for file in "$@"; do
        cmp -s "$a/$file" "$b/$file" || differ+=("$file")
    done
    if [[ ${#differ[@]} -eq 0 ]]; then
        pass
    else
        fail "$name: $a and $b differ in ${differ[*]}"
        for file in "${differ[@]}"; do
            diff "$a/$file" "$b/$file" 2>&1 | head -n 6
        done
    fi
}

# tally: reads "ok NAME" and "FAIL: ..." lines from a checker, which ends with "done".
tally() {
    local line finished=0
    while IFS= read -r line; do
        case $line in
        "ok "*) pass ;;
        "FAIL: "*) fail "${line#FAIL: }" ;;
        done) finished=1 ;;
        *) echo "$line" ;;
        esac
    done
    [[ $finished -eq 1 ]] || fail "the checker stopped before its end"
}

# The base parameter file of the experiment: built-in defaults with a faster Normal breeder
# and a renamed Snail, so that a sweep that ignored it would show.
make_base_params() {
    "$bin" params set base.dat breederPool.2.low=150 breederPool.2.high=250 \
        motilityPool.3.name=Slug >params.out 2>&1 || {
        fail "params set: status $?: $(cat params.out)"
        return 1
    }
}

# standard_experiment FILE: 2 x 3 points, 2 replicates; the axes are written out of their
# name order, which the sweep must restore (killLevelNormal before mutationOdds).
standard_experiment() {
    cat >"$1" <<'EOF'
params = "base.dat"

[set]
conjugationOdds = 5

[vary]
mutationOdds = [10, 40, 100]
killLevelNormal = [6000, 9000]

[run]
replicates = 2
seed = 2026
until = 2500
regimen_at = [1200, 2000]
interval = 25
stop_when_extinct = true
EOF
}

# The experiment's outputs that must not depend on how the runs were spread.
sweep_outputs=(runs.csv series.csv variants.csv sweep.txt experiment.toml)
