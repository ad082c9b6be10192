#!/bin/bash
# The bug-world at 80 x 50: the status line, the seed, the clock, and Esc to end.
source "$(dirname "$0")/program_lib.sh"
E2E_PRELUDE="echo before the run; " program_start 80 50 TERM="${2:-tmux-256color}"
program_run

e2e_expect "$(e2e_field 50 1 37)" "<F1> a/biotic; <ESC> to end │ Alive: " "status, columns 1-37"
e2e_expect "$(e2e_field 50 38 6)" "    1 " "alive, columns 38-42"
e2e_expect "$(e2e_field 50 44 14)" "│ Antibiotic: " "status, columns 44-57"
e2e_expect "$(e2e_field 50 58 6)" "    0 " "level, columns 58-62"
e2e_expect "$(e2e_field 50 64 11)" "│ Seconds: " "status, columns 64-74"
e2e_colours_are 50 1 37 f4
e2e_colours_are 50 38 42 e4
e2e_colours_are 50 43 57 f4
e2e_colours_are 50 58 62 e4
e2e_colours_are 50 63 74 f4

# The seed starts at row 13, column 40 and may step one cell a tick; at tick 0 the seconds are
# still in the seed's colour.
seconds=$(e2e_number 50 75 5)
reach=$((5 * (seconds + 1)))
[[ $(e2e_colour 50 75) == 70 ]] && reach=1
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
((row - 13 <= reach && 13 - row <= reach && column - 40 <= reach && 40 - column <= reach)) ||
    e2e_fail "seed at $row, $column: too far from 13, 40 after $seconds s"
e2e_expect "$(e2e_colour "$row" "$column")" 70 "seed colours"

e2e_wait e2e_seconds_reach $((seconds + 1))
# Yellow after a tick that waited; light cyan only if this machine stalled a whole tick.
[[ $(e2e_colour 50 75) == [eb]4 ]] || e2e_fail "seconds colours $(e2e_colour 50 75)"

program_end_run
program_exit
# The screen from before the program is back.
e2e_expect "$(e2e_screen | head -n 1)" "before the run" "screen after the program"
