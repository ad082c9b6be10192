#!/bin/bash
# A lesson chosen in the menus: its values, its name on the main window, its pace, its regimen
# started by itself and said beforehand, the extinct colony's prompt, and the analysis that Esc closes. The
# run is the batch run of the preset and the seed its analysis shows.
source "$(dirname "$0")/program_lib.sh"
E2E_ARGS=(--seed 7)
program_start 80 50
e2e_tmux send-keys -t e2e M-p
e2e_wait_for "Lessons..."
e2e_tmux send-keys -t e2e l
e2e_wait_for "Description"
e2e_shows "Trace dose (level 1)" || e2e_fail "Lessons does not start with the first preset"
e2e_tmux send-keys -t e2e Down
e2e_wait_for "Sensitive colony, 6 doses at 400 s"
e2e_shows "The antibiotic starts by itself at 400 s" || e2e_fail "Lessons does not say when"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Lesson full-course: Sensitive colony"

program_run
# The lesson's own pace from the run's first screen.
[[ $(e2e_field 50 1 36) == "F1 at 400 s <ESC> end    20x│ Alive:" ]] ||
    e2e_fail "the status line does not say when the regimen comes at the lesson's pace: $(e2e_row 50)"
# As fast as the screen allows: the lesson's moment comes all the same.
e2e_tmux send-keys -t e2e + + + + + +
E2E_TIMEOUT=120 e2e_wait_for "Extinct <ESC> end"
[[ $(e2e_field 50 1 42) == "Extinct <ESC> end        max│ Alive:     0" ]] ||
    e2e_fail "the extinct colony's prompt hides the pace or the alive count: $(e2e_row 50)"
seconds=$(e2e_number 50 75 5)
e2e_wait e2e_seconds_reach $((seconds + 5))
# A pause covers the whole prompt, and gives it back.
e2e_tmux send-keys -t e2e p
e2e_wait_for "PAUSED"
[[ $(e2e_field 50 1 42) == "PAUSED: P +/- ESC work   max│ Alive:     0" ]] ||
    e2e_fail "the pause left a piece of the extinct colony's prompt or hid a field: $(e2e_row 50)"
e2e_tmux send-keys -t e2e p
e2e_wait_for "Extinct <ESC> end"
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "Total births:"
e2e_shows "Regimen at tick 2000 (400 s)" || e2e_fail "the analysis does not show the lesson's start"
e2e_shows "Seed: 7" || e2e_fail "the analysis does not show the seed"
births=$(e2e_screen | sed -n 's/.*Total births: *\([0-9]*\).*/\1/p')
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "Total births:"'
e2e_wait_for "Press F10 or Alt+letter for a menu"

program_exit
"$E2E_BIN" params show "$E2E_DIR/param.dat" | grep -qx "doseCount = 6" ||
    e2e_fail "Exit did not save the lesson's values"
batch=$("$E2E_BIN" batch --preset full-course --seed 7 --stop-when-extinct)
[[ $batch == *" births=$births "* ]] || e2e_fail "the batch run ($batch) is not the run of $births births"
