#!/bin/bash
# The help boxes open and close; a hand-edited param.dat that a run cannot use gets a message
# naming the value, and no run.
source "$(dirname "$0")/program_lib.sh"
# Records 1 to 17 of zeros but a seed at 1340 with genome 2220.
head -c 408 /dev/zero >"$E2E_DIR/param.dat"
printf '\x3c\x05\xac\x08' | dd of="$E2E_DIR/param.dat" bs=1 seek=$((9 * 24)) conv=notrunc status=none
program_start 80 50

e2e_tmux send-keys -t e2e M-h
e2e_wait_for "Using this program"
e2e_tmux send-keys -t e2e u
e2e_wait_for "This program generally follows"
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "This program generally follows"'
e2e_tmux send-keys -t e2e M-h
e2e_wait_for "About this program"
e2e_tmux send-keys -t e2e a
e2e_wait_for "This program simulates the growth"
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "This program simulates the growth"'

e2e_tmux send-keys -t e2e C-r
e2e_wait_for "motilityPool.1.low is 0; it must be at least 1"
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "low is 0"'
! e2e_shows "Seconds:" || e2e_fail "the run started"
program_exit
