#!/bin/bash
# The seed set to row 49, column 80 and resistant in the Seed dialog starts the next run as a
# yellow "o" at the bottom right of the bug-world.
source "$(dirname "$0")/program_lib.sh"
program_start 80 50
e2e_tmux send-keys -t e2e C-s
e2e_wait_for "Resistant:"
e2e_tmux send-keys -t e2e Tab
e2e_tmux send-keys -t e2e -l 49
e2e_tmux send-keys -t e2e Tab
e2e_tmux send-keys -t e2e -l 80
# Four more Tabs reach the resistance list, which shows No; Down on the closed list picks Yes.
e2e_tmux send-keys -t e2e Tab Tab Tab Tab Down
e2e_wait_for "Resistant: Yes"
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "Resistant:"'

program_run
program_expect_seed 49 80 e0
program_end_run
program_exit
