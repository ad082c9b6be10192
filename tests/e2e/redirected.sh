#!/bin/bash
# With stdout redirected the run still shows on the terminal, and stdout gets the end state alone.
source "$(dirname "$0")/lib.sh"
E2E_STDOUT="$E2E_SCRATCH/stdout" e2e_start 80 50
e2e_wait_for "Seconds:"
e2e_tmux send-keys -t e2e Escape
e2e_expect_clean_end 0
e2e_expect "$(cat -v "$E2E_SCRATCH/stdout")" \
    "Births: 1, alive: 1, natural deaths: 0, antibiotic deaths: 0" "stdout"
