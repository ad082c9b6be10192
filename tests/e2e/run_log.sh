#!/bin/bash
# The Output file dialog switches the run log on: a run then writes its header and the line of
# tick 0 to output.dat, in CR LF lines. The next start keeps that log as output.dat.1.
source "$(dirname "$0")/program_lib.sh"
program_start 80 50
e2e_tmux send-keys -t e2e M-r
e2e_wait_for "Output File"
e2e_tmux send-keys -t e2e o
e2e_wait_for "Interval secs: 30"
# The check box has the focus: Space ticks it, Enter presses OK.
e2e_tmux send-keys -t e2e Space
e2e_wait_for "[X]"
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "Interval secs:"'
program_run
program_end_run
program_exit
e2e_expect "$(cat -v "$E2E_DIR/output.dat")" '"Time","Alive","Natural deaths","A/biotic deaths","A/biotic level","Longevity","Three score and ten","Quickfader","Slow","Normal","Prolific","Speedy","Rambler","Snail","No resistance","Resistant"^M
0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0^M' "output.dat"

log=$(cat -v "$E2E_DIR/output.dat")
e2e_tmux kill-server
PROGRAM_FILES="output.dat output.dat.1 param.dat"
program_start 80 50
e2e_expect "$(stat -c %s "$E2E_DIR/output.dat")" 0 "output.dat at the next start"
e2e_expect "$(cat -v "$E2E_DIR/output.dat.1")" "$log" "output.dat.1"
program_exit
