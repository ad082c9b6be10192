#!/bin/bash
# `selvagorium chart` on a batch log at 80 x 25, in the locale given (C.UTF-8 or C): the chart,
# its legend in the lines' colours, the mark where alive and resistant share a cell, L for the
# log axis, Esc to end; a bad file is refused first.
# Then on 8 colours, where no cell of the plot may show a colour behind its line.
source "$(dirname "$0")/lib.sh"
locale=${2:?usage: chart.sh BINARY LOCALE}

log=$E2E_SCRATCH/run.log
"$E2E_BIN" batch --seed 7 --regimen-at 1500 --until 3000 --log "$log" --log-interval 5 \
    >/dev/null
printf 'index,position,genome\n' >"$E2E_SCRATCH/dump.csv"
set +e
"$E2E_BIN" chart "$E2E_SCRATCH/dump.csv" >/dev/null 2>"$E2E_SCRATCH/err"
status=$?
set -e
e2e_expect "$status" 1 "status for a file that is not a run log"
grep -qF "dump.csv: line 1: not a run log" "$E2E_SCRATCH/err" ||
    e2e_fail "message: $(cat "$E2E_SCRATCH/err")"

E2E_ARGS=(chart "$log")
e2e_start 80 25 LANG="$locale"
e2e_wait_for "Chart of the run"
e2e_wait_for "run.log: 599 s, ending with 10 alive (8 resistant) and 29 dead"
e2e_wait_for "seconds"
if [[ $locale == C ]]; then
    swatch='#' bar='x' both='='
else
    swatch='■' bar='│' both='≡'
fi
legend=$(e2e_row 3)
[[ $legend == *"$swatch Alive $swatch Resistant $both Both $swatch Antibiotic level $bar Regimen start"* ]] ||
    e2e_fail "legend: $legend"
before=${legend%%Alive*}
e2e_expect "$(e2e_colour 3 $((${#before} - 1)))" a0 "the alive swatch in the line's colour"
e2e_expect "$(e2e_colour 3 $((${#before} + 1)))" a0 "the alive name in the line's colour"
before=${legend%%"$both Both"*}
e2e_expect "$(e2e_colour 3 $((${#before} + 1)))" f0 "the mark of both lines in white"
e2e_screen | sed -n 4,18p | grep -qF "$both" || e2e_fail "no cell of both lines in the plot"
e2e_expect "$(e2e_field 4 2 6)" "    30" "the linear axis's top"

e2e_tmux send-keys -t e2e l
e2e_wait_for "[X] Log scale"
e2e_expect "$(e2e_field 4 2 6)" "   100" "the log axis's top"
e2e_tmux send-keys -t e2e Escape
e2e_expect_clean_end 0

e2e_start 80 25 LANG="$locale" TERM=xterm
e2e_wait_for "seconds"
behind=$(e2e_colours | sed -n 4,18p | cut -c 17-146 | fold -w 2 | grep -cv '0$' || true)
e2e_expect "$behind" 0 "plot cells with a colour behind their line on 8 colours"
[[ $(e2e_colours | sed -n 4,18p | cut -c 17-146) == *[ae]0* ]] || e2e_fail "no lines drawn"
e2e_tmux send-keys -t e2e Escape
e2e_expect_clean_end 0
