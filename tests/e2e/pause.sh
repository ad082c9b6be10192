#!/bin/bash
# P pauses a run: the screen stays, no processor time goes, F1, Esc and the pace keys still work.
source "$(dirname "$0")/program_lib.sh"
program_start 80 50
program_run
e2e_wait e2e_seconds_reach 1
e2e_tmux send-keys -t e2e p
e2e_wait_for "PAUSED: P +/- ESC work    1x"
pid=$(e2e_pid)
screen=$(e2e_screen)
cpu=$(e2e_cpu_ticks "$pid")
sleep 2
e2e_expect "$(e2e_screen)" "$screen" "the screen while paused"
(($(e2e_cpu_ticks "$pid") - cpu <= 2)) || e2e_fail "a paused run used processor time"
# F1 while paused starts the regimen: its first level shows once the run goes on.
e2e_tmux send-keys -t e2e F1
e2e_tmux send-keys -t e2e p
e2e_wait eval '(($(e2e_number 50 58 5) > 0))'
e2e_tmux send-keys -t e2e p
e2e_wait_for "PAUSED: P +/- ESC work"
# As fast as the screen allows, the seconds have a colour of their own: light green.
e2e_tmux send-keys -t e2e + + + + +
e2e_wait_for "PAUSED: P +/- ESC work  100x"
e2e_tmux send-keys -t e2e +
e2e_wait_for "PAUSED: P +/- ESC work   max"
e2e_expect "$(e2e_colour 50 79)" a4 "the seconds' colour as fast as the screen allows"
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "Total births:"
e2e_shows "Regimen at tick" || e2e_fail "the analysis does not show the regimen's start"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
program_exit
