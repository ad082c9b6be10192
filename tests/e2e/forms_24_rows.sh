#!/bin/bash
# On 80 x 24, the default size of most terminal emulators, every form, list, menu and message box
# shows whole: the forms screen loses only its last row, which none of them uses, so each form's
# corners stand at the rows and columns of its layout (rows from 1 here, as from 0 there).
source "$(dirname "$0")/program_lib.sh"

# expect_form TOP BOTTOM LEFT [double]: a form's left corners at these rows of that column.
expect_form() {
    local top=┌ bottom=└
    [[ ${4:-} == double ]] && top=╔ bottom=╚
    e2e_expect "$(e2e_field "$1" "$3" 1)" "$top" "top left corner at row $1, column $3"
    e2e_expect "$(e2e_field "$2" "$3" 1)" "$bottom" "bottom left corner at row $2, column $3"
}

no_message() { ! e2e_shows "needs a terminal" || e2e_fail "the forms are refused"; }

e2e_start 80 24
e2e_wait_for "Press <ENTER> to continue"
expect_form 3 23 16
no_message
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
expect_form 4 21 14

# KEYS TEXT CLOSE TOP BOTTOM LEFT [double]: each dialog, opened from the main window and closed.
while read -r keys text close top bottom left style; do
    e2e_tmux send-keys -t e2e ${keys//,/ }
    e2e_wait_for "$text"
    expect_form "$top" "$bottom" "$left" $style
    no_message
    e2e_tmux send-keys -t e2e "$close"
    e2e_wait eval '! e2e_shows "$text"'
done <<'TABLE'
C-g Three Escape 2 23 16
C-s Resistant: Escape 6 21 22
C-a Peak Escape 3 21 23
C-o Mutation Escape 4 21 22
M-r,o enable Enter 8 17 26 double
TABLE

# The open menu and a drop-down list at the foot of the Seed dialog.
e2e_tmux send-keys -t e2e F10 Down
e2e_wait_for "Default     Ctrl+D"
no_message
e2e_tmux send-keys -t e2e Escape Escape
e2e_wait eval '! e2e_shows "Default     Ctrl+D"'
e2e_tmux send-keys -t e2e C-s
e2e_wait_for "Resistant:"
for ((i = 0; i < 6; i++)); do e2e_tmux send-keys -t e2e Tab; done
e2e_tmux send-keys -t e2e F4
e2e_wait_for "│Yes   │"
expect_form 6 21 22
e2e_tmux send-keys -t e2e Escape Escape
e2e_wait eval '! e2e_shows "Resistant:"'

# The longest help text, and a click on its OK button: the mouse hits the cells it sees.
e2e_tmux send-keys -t e2e M-h u
e2e_wait_for "This program generally follows"
no_message
row=$(e2e_screen | grep -n "║   OK   ║" | cut -d: -f1)
e2e_click "$row" 40 pressed
e2e_click "$row" 40 released
e2e_wait eval '! e2e_shows "This program generally follows"'

# Smaller still: the main window's 18 rows fit on 20, centred as it was; Genes (22) do not.
e2e_tmux resize-window -t e2e -x 100 -y 20
e2e_wait_for "Press F10 or Alt+letter for a menu"
expect_form 2 19 24
e2e_tmux send-keys -t e2e C-g
e2e_wait_for "needs a terminal of at least 80 x 22; this one is 100 x 20."
e2e_tmux resize-window -t e2e -x 80 -y 22
e2e_wait_for "Three"
expect_form 1 22 16
e2e_tmux send-keys -t e2e Escape
e2e_wait eval '! e2e_shows "Three"'
program_exit
