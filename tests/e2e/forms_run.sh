#!/bin/bash
# Forms and a run take turns on the one terminal session: the run has its 80 x 50 screen and no
# mouse, and the forms come back centred with the mouse. A terminal of 25 rows shows the run in
# dots, its status line whole.
source "$(dirname "$0")/demo_lib.sh"
rows=${2:?rows}
demo_start 80 "$rows"
e2e_wait e2e_mouse_on

if ((rows < 50)); then
    e2e_tmux send-keys -t e2e C-r
    e2e_wait_for "Run keys: 0; Esc ends the run"
    e2e_shows "Lost here:" || e2e_fail "not the dots view"
    e2e_tmux send-keys -t e2e Escape
    demo_expect "run ended after 0 keys"
    e2e_wait e2e_mouse_on
    demo_quit
    exit
fi

e2e_tmux send-keys -t e2e C-r
e2e_wait_for "Stand-in run"
e2e_expect "$(e2e_field 50 1 29)" "Run keys: 0; Esc ends the run" "run's status line"
! e2e_mouse_on || e2e_fail "mouse reports asked for during the run"
e2e_expect "$(e2e_cursor)" hidden "cursor during the run"
# A report that was on its way when the run began means nothing to the run.
e2e_click 20 20 pressed
e2e_click 20 20 released
e2e_tmux send-keys -t e2e x
e2e_wait_for "Run keys: 1;"
e2e_tmux send-keys -t e2e Escape

demo_expect "run ended after 1 keys"
e2e_wait e2e_mouse_on
! e2e_shows "Stand-in run" || e2e_fail "the run's screen is still shown"
read -r row column <<<"$(demo_at 0 0)"
e2e_expect "$(e2e_field "$row" "$column" 1)" "<" "forms screen back at its corner"
e2e_expect "$(e2e_cursor)" "$(demo_at 9 48)" "cursor back with the forms"
demo_click 5 10 pressed
demo_expect "mouse 5,10 pressed"
demo_quit

