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

# The seed starts at row 13, column 40, white.
program_expect_seed 13 40 70
seconds=$(e2e_number 50 75 5)
e2e_wait e2e_seconds_reach $((seconds + 1))
# Yellow after a tick that waited; light cyan only if this machine stalled a whole tick.
[[ $(e2e_colour 50 75) == [eb]4 ]] || e2e_fail "seconds colours $(e2e_colour 50 75)"

program_end_run
program_exit
# The screen from before the program is back.
e2e_expect "$(e2e_screen | head -n 1)" "before the run" "screen after the program"
