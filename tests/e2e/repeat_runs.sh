#!/bin/bash
# Repeat runs... with a lesson: twenty runs with no screen from base seed 42, their summary, the
# list of the runs many rows tall, a listed run that batch repeats from its seed with the
# lesson's F1 tick, and its replay on the screen with that seed, back to the list.
source "$(dirname "$0")/program_lib.sh"
E2E_ARGS=(--preset full-course)
program_start 80 25
e2e_tmux send-keys -t e2e M-r
e2e_wait_for "Repeat runs..."
e2e_tmux send-keys -t e2e r
e2e_wait_for "Base seed :"
e2e_tmux send-keys -t e2e 20 Tab 42 Enter
E2E_TIMEOUT=180 e2e_wait_for "20 runs, base seed 42."
e2e_shows "Median extinction tick" || e2e_fail "no summary of the runs"
e2e_shows "Resistant majority" || e2e_fail "no share of resistant majority"
# Runs...: a row a run (number, seed, end, tick, alive, resistant) under the heading.
e2e_tmux send-keys -t e2e r
e2e_wait_for "Run  Seed"
listed=$(e2e_screen | grep -cE '^│ +[0-9]+  [0-9]+ ')
((listed >= 17)) || e2e_fail "only $listed runs listed at once"
read -r number seed end tick alive resistant _ < <(e2e_screen | sed -n 's/^│ *\(3  [0-9][^│]*\).*$/\1/p')
e2e_expect "$number" 3 "the third run listed"
batch=$("$E2E_BIN" batch --preset full-course --seed "$seed" --stop-when-extinct)
[[ $batch == "end=$end tick=$tick births="*" alive=$alive "* ]] ||
    e2e_fail "batch --seed $seed gives \"$batch\", the list $end $tick $alive"
[[ $resistant =~ ^[0-9]+$ ]] || e2e_fail "no resistant count in the list: $resistant"
# The third run, replayed: Esc ends it, its analysis names its seed; then the list again.
e2e_tmux send-keys -t e2e Down Down Enter
e2e_wait_for "Seconds:"
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "Total births:"
e2e_shows "Seed: $seed" || e2e_fail "the replay is not of seed $seed"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Run  Seed"
# Close, the spread, then back to the summary and the main window.
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "20 runs, base seed 42."
e2e_tmux send-keys -t e2e s
e2e_wait_for "Spread of the repeated runs"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "20 runs, base seed 42."
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "Press F10 or Alt+letter for a menu"
e2e_tmux send-keys -t e2e C-x
program_expect_end 0
