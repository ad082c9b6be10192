#!/bin/bash
# A termination signal, or a terminal that goes away, while the forms wait: the wait ends at once,
# the terminal is restored and the program dies of the signal.
source "$(dirname "$0")/demo_lib.sh"
how=${2:?signal name or hangup} status=${3:-}
if [[ $how == hangup ]]; then
    E2E_PRELUDE="trap '' HUP; " demo_start 80 25
    pid=$(e2e_pid)
    # Ignoring SIGHUP, the pane's shell (and a program that fails here) would outlive the server.
    E2E_KILL=("$pid" "$(e2e_tmux display -p -t e2e '#{pane_pid}')")
    e2e_tmux kill-window -t e2e 2>/dev/null || true
    gone() { ! kill -0 "$pid" 2>/dev/null; }
    e2e_wait gone
    exit
fi
modes="$E2E_SCRATCH/modes"
E2E_PRELUDE="stty -g > $modes.before; " E2E_AFTER="stty -g > $modes.after; " demo_start 80 25
kill -s "$how" "$(e2e_pid)"
e2e_expect_clean_end "$status"
! e2e_shows "Last event:" || e2e_fail "the demo went on after $how"
e2e_expect "$(cat "$modes.after")" "$(cat "$modes.before")" "terminal modes"
