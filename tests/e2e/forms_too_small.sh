#!/bin/bash
# A pane smaller than 80 x 25 shows why the forms are missing, takes no clicks, and gives the
# whole screen back once a resize makes it fit; the message names the size of what is missing.
source "$(dirname "$0")/demo_lib.sh"
e2e_start 80 20
e2e_wait_for "Selvagorium needs a terminal of at least 80 x 25; this one is 80 x 20."
! e2e_shows "Terminal demo" || e2e_fail "the forms are drawn"
e2e_expect "$(e2e_cursor)" hidden "cursor with the message"
e2e_wait e2e_mouse_on
e2e_click 5 10 pressed
e2e_click 5 10 released

e2e_tmux resize-window -t e2e -x 80 -y 25
demo_origin 80 25
demo_expect "resize"
! e2e_shows "needs a terminal" || e2e_fail "the message is still shown"
e2e_expect "$(e2e_cursor)" "$(demo_at 9 32)" "cursor after the resize"

e2e_tmux resize-window -t e2e -x 70 -y 30
e2e_wait_for "Selvagorium needs a terminal of at least 80 x 25; this one is 70 x 30."
# That resize was an event too, behind the message.
DEMO_EVENTS=$((DEMO_EVENTS + 1))
e2e_tmux resize-window -t e2e -x 100 -y 40
demo_origin 100 40
demo_expect "resize"
read -r row column <<<"$(demo_at 0 0)"
e2e_expect "$(e2e_field "$row" "$column" 1)" "<" "screen centred after the resize"
e2e_expect "$(e2e_field "$row" 1 "$column")" "$(printf '%*s' "$column" '<')" "black surround"

# Still too small, the run ends and the forms come back: the message names their size now.
e2e_tmux resize-window -t e2e -x 80 -y 50
demo_origin 80 50
demo_expect "resize"
e2e_tmux send-keys -t e2e C-r
e2e_wait_for "Stand-in run"
e2e_tmux resize-window -t e2e -x 70 -y 30
e2e_wait_for "Selvagorium needs a terminal of at least 80 x 24; this one is 70 x 30."
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "Selvagorium needs a terminal of at least 80 x 25; this one is 70 x 30."
DEMO_EVENTS=$((DEMO_EVENTS + 1))
e2e_tmux resize-window -t e2e -x 80 -y 25
demo_origin 80 25
demo_expect "resize"
demo_quit
