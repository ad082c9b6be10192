#!/bin/bash
# The seed set to row 49, column 80 and resistant in the Seed dialog starts the next run as a
# yellow "o" at the bottom right of the bug-world.
source "$(dirname "$0")/program_lib.sh"
program_start 80 50
e2e_tmux send-keys -t e2e C-s
e2e_wait_for "Resistant:"
e2e_tmux send-keys -t e2e Tab
e2e_tmux send-keys -t e2e -l 49
e2e_tmux send-keys -t e2e Tab
e2e_tmux send-keys -t e2e -l 80
# Four more Tabs reach the resistance list, which shows No; Down on the closed list picks Yes.
e2e_tmux send-keys -t e2e Tab Tab Tab Tab Down
e2e_wait_for "Resistant: Yes"
e2e_tmux send-keys -t e2e Enter
e2e_wait eval '! e2e_shows "Resistant:"'

program_run
seconds=$(e2e_number 50 75 5)
reach=$((5 * (seconds + 1)))
# At tick 0 the seconds are written in the seed's colour, and it has moved at most one cell.
[[ $(e2e_colour 50 75) == e0 ]] && reach=1
mapfile -t world < <(e2e_screen | head -n 49)
found=()
for ((row = 1; row <= ${#world[@]}; row++)); do
    line=${world[row - 1]}
    for ((column = 1; column <= ${#line}; column++)); do
        [[ ${line:column-1:1} == o ]] && found+=("$row $column")
    done
done
((${#found[@]} == 1)) || e2e_fail "expected the seed alone, found: ${found[*]}"
read -r row column <<<"${found[0]}"
((49 - row <= reach && 80 - column <= reach)) || e2e_fail "seed at $row, $column"
e2e_expect "$(e2e_colour "$row" "$column")" e0 "the seed's colours"
program_end_run
program_exit
