#!/bin/bash
# The toolkit's test forms on the real terminal: the intro, the menu bar by F10, Alt+letter and
# Ctrl shortcuts, a modeless dialog that leaves the menus usable, a modal one closed by Esc, a
# drop-down list, typing over a selected field, a message box, and a click on a button.
source "$(dirname "$0")/lib.sh"
E2E_STDOUT="$E2E_SCRATCH/log" e2e_start 80 25
e2e_wait_for "Press <ENTER> to continue"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"

# The first title's leading blank (screen row 4, column 14, counted from 0): lit while the bar is
# active.
title_lit() { [[ $(e2e_colour 5 15) == 70 ]]; }
title_normal() { [[ $(e2e_colour 5 15) == 07 ]]; }

e2e_tmux send-keys -t e2e F10 Down
e2e_wait_for "Seed   Ctrl+S"
title_lit || e2e_fail "the menu bar's first title is not lit"
# Esc leaves the whole menu bar. A key typed straight after an Esc would read as Alt+key, so the
# next waits for the bar to show it has gone.
e2e_tmux send-keys -t e2e Escape
e2e_wait title_normal
! e2e_shows "Seed   Ctrl+S" || e2e_fail "the menu is still open"

# Ctrl+S: the modeless Seed dialog, focus on OK; Tab selects the row, typing replaces it.
e2e_tmux send-keys -t e2e C-s
e2e_wait_for "Lifespan : Medium"
e2e_tmux send-keys -t e2e Tab 7
e2e_wait_for "Row      : 7 "
# Two more Tabs reach the lifespan list; F4 opens it, Down and Enter choose the next item.
e2e_tmux send-keys -t e2e Tab Tab F4
e2e_wait_for "Short"
e2e_tmux send-keys -t e2e Down Enter
e2e_wait_for "Lifespan : Short"

# With Seed on top, the main window's menu still opens by Alt+letter.
e2e_tmux send-keys -t e2e M-h
e2e_wait_for "About this program"
e2e_tmux send-keys -t e2e a
e2e_wait_for "About."
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "About."'

# A click on Seed's OK (its face at screen row 17, column 27, counted from 0).
e2e_click 18 28 pressed
e2e_click 18 28 released
e2e_wait eval '! e2e_shows "Lifespan :"'

# Ctrl+G: the modal dialog; Esc presses its Cancel.
e2e_tmux send-keys -t e2e C-g
e2e_wait_for "Antibiotic parameters"
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "Antibiotic parameters"'

e2e_tmux send-keys -t e2e C-x
e2e_expect_clean_end 0
e2e_expect "$(cat "$E2E_SCRATCH/log")" "Load Intro
Click Command1
Load Main
Click cseed
Load Seed
Click cabout
Click Command1
7,40,Short,No
Click cgenes
Load Penv
Click cancel
Penv closed
Click cexit" "what the procedures did"
