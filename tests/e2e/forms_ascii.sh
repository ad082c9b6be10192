#!/bin/bash
# Without UTF-8 the forms draw lines from the alternate character set and ASCII look-alikes, and
# keys and clicks arrive as with it.
source "$(dirname "$0")/demo_lib.sh"
demo_start 80 25 LANG=C
# tmux keeps a line of the alternate character set as its letter.
read -r row column <<<"$(demo_at 2 10)"
e2e_expect "$(e2e_field "$row" "$column" 4)" "lq T" "box corner"
read -r row column <<<"$(demo_at 5 14)"
e2e_expect "$(e2e_field "$row" "$column" 13)" "Glyphs: @ O e" "look-alikes"
demo_keys "key ctrl S" C-s
demo_keys "key alt P" M-p
demo_keys "key openList" M-Down
demo_keys "key function 10" F10
# Curses reads no character from bytes the locale cannot decode: they are no key, and no hangup.
# Apart, so that each wakes the wait on its own: the next is sent once the demo sleeps again.
pid=$(e2e_pid)
slept_since() { (($(e2e_wakes "$pid") > $1)); }
for _ in 1 2 3 4; do
    wakes=$(e2e_wakes "$pid")
    e2e_tmux send-keys -t e2e -l é
    e2e_wait slept_since "$wakes"
done
demo_keys "key character 97" a
demo_click 5 10 pressed
demo_expect "mouse 5,10 pressed"
demo_quit
