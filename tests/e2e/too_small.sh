#!/bin/bash
# A terminal of 80 x 23 holds the forms but not even the smallest bug-world: Run Colony says so
# and no run starts.
source "$(dirname "$0")/program_lib.sh"
program_start 80 23
e2e_tmux send-keys -t e2e C-r
e2e_wait_for "needs a terminal of at least 80 x 24; this one is 80 x 23."
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "needs a terminal"'
! e2e_shows "Seconds:" || e2e_fail "the run started"
program_exit
