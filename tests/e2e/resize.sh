#!/bin/bash
# Shrinking the terminal mid-run shows why nothing is drawn and that the run waits; enlarging it
# brings the run back, and it goes on.
source "$(dirname "$0")/program_lib.sh"
E2E_PRELUDE="echo before the run; " program_start 80 50
program_run
e2e_wait e2e_seconds_reach 1
seconds=$(e2e_number 50 75 5)

e2e_tmux resize-window -t e2e -x 70 -y 30
e2e_wait_for "Selvagorium needs a terminal of at least 80 x 24; this one is 70 x 30."
e2e_shows "The run waits until the window is enlarged." || e2e_fail "the message does not say the run waits"
! e2e_shows "Seconds:" || e2e_fail "the bug-world is still drawn"

e2e_tmux resize-window -t e2e -x 100 -y 56
status_centred() { [[ $(e2e_field 53 11 37) == "<F1> a/biotic; <ESC> to end │ Alive: " ]]; }
e2e_wait status_centred
# The run goes on.
centred_seconds() { (($(e2e_number 53 85 5) > seconds)); }
e2e_wait centred_seconds
e2e_expect "$(e2e_field 53 1 10)" "          " "black surround"
[[ $(e2e_colour 53 11) == f4 ]] || e2e_fail "status colours after resize $(e2e_colour 53 11)"

program_end_run
program_exit
# tmux carries painted lines of a resized alternate screen over to the normal one.
e2e_expect "$(e2e_screen | head -n 1 | cut -c1-7)" "before " "screen after the program"
