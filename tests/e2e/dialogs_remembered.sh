#!/bin/bash
# A gene name and a motility percentage edited in the Genes dialog survive Exit and a restart.
source "$(dirname "$0")/program_lib.sh"
program_start 80 25
e2e_tmux send-keys -t e2e C-g
e2e_wait_for "Speedy"
# From OK, nineteen Tabs reach the first motility name; Tab selects a field, so typing
# replaces it.
for ((i = 0; i < 19; i++)); do e2e_tmux send-keys -t e2e Tab; done
e2e_tmux send-keys -t e2e -l Dasher
e2e_wait_for "Dasher"
e2e_tmux send-keys -t e2e Tab
e2e_tmux send-keys -t e2e -l 50
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "Speedy"'
e2e_wait_for "Press F10 or Alt+letter for a menu"
program_exit

e2e_tmux kill-server
program_start 80 25
e2e_tmux send-keys -t e2e C-g
e2e_wait_for "Dasher"
e2e_shows "Rambler" || e2e_fail "the other names are gone"
row=$(e2e_screen | grep -n "Dasher" | cut -d: -f1)
[[ $(e2e_screen | sed -n "${row}p") == *"Dasher"*" 50 "* ]] || e2e_fail "no 50 % beside Dasher"
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "Dasher"'
program_exit
