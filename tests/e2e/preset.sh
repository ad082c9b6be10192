#!/bin/bash
# --preset starts the forms with a lesson's values and names the lesson on the main window; a
# --regimen-at of the command line replaces the lesson's moment; the run starts at the lesson's
# pace; Exit saves the values.
source "$(dirname "$0")/program_lib.sh"
E2E_ARGS=(--preset full-course --regimen-at 1000 --until 1050)
program_start 80 25
e2e_shows "Lesson full-course: Sensitive colony" || e2e_fail "the main window does not name the lesson"
program_run
e2e_screen | grep -q "^F1 at 200 s <ESC> end    20x│ Alive:" ||
    e2e_fail "the status line does not say when --regimen-at comes at the lesson's pace"
e2e_tmux send-keys -t e2e + + +
e2e_wait_for "Total births:"
e2e_shows "Regimen at tick 1000 (200 s)" || e2e_fail "the regimen did not start at --regimen-at"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
e2e_tmux send-keys -t e2e C-a
e2e_wait_for "Number of doses:"
[[ $(e2e_screen | sed -n 's/.*Number of doses: *\([0-9]*\).*/\1/p') == 6 ]] ||
    e2e_fail "the Antibiotic dialog does not show the preset's six doses"
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "Number of doses:"'
program_exit
"$E2E_BIN" params show "$E2E_DIR/param.dat" | grep -qx "doseCount = 6" ||
    e2e_fail "Exit did not save the preset's values"
