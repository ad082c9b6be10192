#!/bin/bash
# F1, or its second binding, starts the antibiotic regimen.
source "$(dirname "$0")/program_lib.sh"
key=${2:?key to press}
program_start 80 50
program_run
e2e_wait e2e_seconds_reach 1
e2e_expect "$(e2e_number 50 58 5)" 0 "level before $key"

level_rises() { (($(e2e_number 50 58 5) > 0)); }
e2e_tmux send-keys -t e2e "$key"
e2e_wait level_rises

program_end_run
program_exit
