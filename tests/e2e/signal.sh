#!/bin/bash
# A termination signal or a crash during a run: the terminal is restored, its modes included,
# and the program dies of the signal.
source "$(dirname "$0")/program_lib.sh"
signal=${2:?signal name} status=${3:?expected exit status}
modes="$E2E_SCRATCH/modes"
E2E_PRELUDE="ulimit -c 0; stty -g > $modes.before; " E2E_AFTER="stty -g > $modes.after; " \
    program_start 80 50
program_run
kill -s "$signal" "$(e2e_pid)"
program_expect_end "$status"
# Only Exit writes the parameters.
e2e_expect "$(stat -c %s "$E2E_DIR/param.dat")" 0 "param.dat after $signal"
e2e_expect "$(cat "$modes.after")" "$(cat "$modes.before")" "terminal modes"
