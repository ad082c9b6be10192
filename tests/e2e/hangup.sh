#!/bin/bash
# A terminal that goes away ends the run, even with SIGHUP ignored: the program must not spin.
source "$(dirname "$0")/lib.sh"
E2E_PRELUDE="trap '' HUP; " e2e_start 80 50
e2e_wait_for "Seconds:"
pid=$(e2e_pid)
# Ignoring SIGHUP, the pane's shell (and a program that fails here) would outlive the server.
E2E_KILL=("$pid" "$(e2e_tmux display -p -t e2e '#{pane_pid}')")
e2e_tmux kill-window -t e2e 2>/dev/null || true
gone() { ! kill -0 "$pid" 2>/dev/null; }
e2e_wait gone
