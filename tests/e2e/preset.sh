#!/bin/bash
# --preset starts the forms with a lesson's values, and Exit saves them in param.dat.
source "$(dirname "$0")/program_lib.sh"
E2E_ARGS=(--preset full-course)
program_start 80 25
e2e_tmux send-keys -t e2e C-a
e2e_wait_for "Number of doses:"
[[ $(e2e_screen | sed -n 's/.*Number of doses: *\([0-9]*\).*/\1/p') == 6 ]] ||
    e2e_fail "the Antibiotic dialog does not show the preset's six doses"
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "Number of doses:"'
program_exit
"$E2E_BIN" params show "$E2E_DIR/param.dat" | grep -qx "doseCount = 6" ||
    e2e_fail "Exit did not save the preset's values"
