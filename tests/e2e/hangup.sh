#!/bin/bash
# A terminal that goes away ends the run, even with SIGHUP ignored: the program must not spin.
source "$(dirname "$0")/program_lib.sh"
E2E_PRELUDE="trap '' HUP; " program_start 80 50
program_run
pid=$(e2e_pid)
# Ignoring SIGHUP, the pane's shell (and a program that fails here) would outlive the server.
E2E_KILL=("$pid" "$(e2e_tmux display -p -t e2e '#{pane_pid}')")
e2e_tmux kill-window -t e2e 2>/dev/null || true
gone() { ! kill -0 "$pid" 2>/dev/null; }
e2e_wait gone
