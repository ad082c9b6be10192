#!/bin/bash
# With stdout redirected the program still shows on the terminal, and writes nothing to stdout.
source "$(dirname "$0")/program_lib.sh"
E2E_STDOUT="$E2E_SCRATCH/stdout" program_start 80 50
program_run
program_end_run
program_exit
e2e_expect "$(cat -v "$E2E_SCRATCH/stdout")" "" "stdout"
