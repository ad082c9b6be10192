#!/bin/bash
# `selvagorium report DIR --chart` in the locale given (C.UTF-8 or C): its refusals, the chart
# printed as text into a file, and on a terminal at 80 x 25 with its keys.
source "$(dirname "$0")/lib.sh"
locale=${2:?usage: report_chart.sh BINARY LOCALE}

cd "$E2E_SCRATCH"
cat >exp.toml <<'TOML'
[vary]
doseCount = [1, 4]
mutationOdds = [10, 1000]
[run]
replicates = 3
seed = 5
until = 1500
regimen_at = [300]
interval = 50
TOML
sed -e 's/^interval = 50$/series = false/' exp.toml >noseries.toml
cat >named.toml <<'TOML'
[[point]]
label = "short course"
doseCount = 1
[[point]]
label = "spaced doses"
doseIntervalTicks = 1400
[[point]]
[vary]
mutationOdds = [10, 100]
[run]
replicates = 2
seed = 9
until = 1000
series = false
TOML
"$E2E_BIN" sweep exp.toml --quiet
"$E2E_BIN" sweep noseries.toml --quiet
"$E2E_BIN" sweep named.toml --quiet

# refused NAME STATUS TEXT ARGS...: the report exits with STATUS, saying TEXT.
refused() {
    local name=$1 want=$2 text=$3 status
    shift 3
    set +e
    env -u LC_ALL LANG="$locale" "$E2E_BIN" report "$@" >out.txt 2>err.txt
    status=$?
    set -e
    e2e_expect "$status" "$want" "status for $name"
    grep -qF -- "selvagorium: $text" err.txt || e2e_fail "$name: $(cat err.txt)"
}
refused "an unknown measure" 1 'no measure "mean_alvie"; did you mean mean_alive' \
    exp.out --chart mean_alvie --by doseCount
refused "two varied, no --by" 1 \
    "the sweep varies doseCount and mutationOdds: choose the one along the x axis with --by NAME" \
    exp.out --chart mean_tick
refused "an unknown --by" 1 '--by dose: the sweep has no column "dose"; did you mean doseCount?' \
    exp.out --chart mean_tick --by dose
refused "an unknown point" 1 "exp.out has no point 9: its points are 1 to 4" \
    exp.out --chart series --point 9
refused "no series" 1 "noseries.out has no series.csv" noseries.out --chart series --point 1
refused "--point with a measure" 2 "--point goes with --chart series" \
    exp.out --chart mean_tick --point 1
refused "--by without --chart" 2 "--by requires --chart" exp.out --by doseCount
refused "--chart with --html" 2 "--html excludes --chart" \
    exp.out --chart mean_tick --by doseCount --html page.html

env -u LC_ALL LANG="$locale" "$E2E_BIN" report exp.out --chart share_extinct --by doseCount >chart.txt
[[ ! -e exp.out/summary.csv ]] || e2e_fail "--chart wrote summary.csv"
if [[ $locale == C ]]; then
    top='+' axis='+------'
else
    top='┬' axis='└──────'
fi
grep -qF "exp.out: 3 runs a point; whiskers: 95 % Wilson interval" chart.txt ||
    e2e_fail "summary: $(head -n 1 chart.txt)"
grep -qF "share_extinct %" chart.txt && grep -qF "* mutationOdds=10  o mutationOdds=1000" chart.txt ||
    e2e_fail "legend: $(sed -n 2p chart.txt)"
grep -qE "^ +1 +4 +doseCount$" chart.txt || e2e_fail "x labels: $(tail -n 1 chart.txt)"
grep -qF -- "$axis" chart.txt && grep -qF -- "$top" chart.txt || e2e_fail "not drawn: $(cat chart.txt)"
[[ $(wc -l <chart.txt) -eq 23 ]] || e2e_fail "$(wc -l <chart.txt) lines"
if [[ $locale == C ]]; then
    LC_ALL=C grep -q $'[\x80-\xff]' chart.txt && e2e_fail "not ASCII: $(cat chart.txt)"
fi
env -u LC_ALL LANG="$locale" "$E2E_BIN" report exp.out --chart series --point 2 --log >series.txt
# The means reach below 10: the bands stop there rather than stretch the log axis; the
# horizon keeps its label beside the axis's name.
grep -qF "exp.out, the mean of 3 runs, 95 % band" series.txt &&
    grep -qF "* Alive  o Resistant" series.txt && grep -qE "^ +10[+┤]" series.txt &&
    ! grep -qE "^ +100[+┤]" series.txt && grep -qE " 300$" series.txt &&
    grep -qE "^ +seconds$" series.txt || e2e_fail "time course: $(cat series.txt)"

# Named points by their labels along x, the one without a label too.
env -u LC_ALL LANG="$locale" "$E2E_BIN" report named.out --chart mean_tick --by label >named.txt
grep -qE "^ +short course +spaced doses +\(none\) +label$" named.txt &&
    grep -qF "* mutationOdds=10  o mutationOdds=100" named.txt || e2e_fail "labels: $(cat named.txt)"

E2E_ARGS=(report "$E2E_SCRATCH/exp.out" --chart mean_alive --by mutationOdds --at doseCount=1)
e2e_start 80 25 LANG="$locale"
e2e_wait_for "Chart of the sweep"
e2e_wait_for "exp.out at doseCount=1: 3 runs a point; whiskers: 95 % Student-t interval"
e2e_wait_for "mutationOdds"
e2e_shows "[ ] Log scale" || e2e_fail "the log axis is off at first"
e2e_tmux send-keys -t e2e l
e2e_wait_for "[X] Log scale"
e2e_tmux send-keys -t e2e Escape
e2e_expect_clean_end 0
