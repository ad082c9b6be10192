#!/bin/bash
# Without --seed each run takes its seed from the clock and shows it on the analysis; every run
# of the session, the second as much as the first, is the batch run of the seed it shows.
source "$(dirname "$0")/program_lib.sh"
E2E_ARGS=(--until 1000)
program_start 80 50
for run in first second; do
    program_run
    e2e_tmux send-keys -t e2e + + + +
    E2E_TIMEOUT=90 e2e_wait_for "Total births:"
    seed=$(e2e_screen | grep -o "Seed: [0-9]*" | grep -o "[0-9]*$")
    births=$(e2e_screen | grep -o "Total births: *[0-9]*" | grep -o "[0-9]*$")
    living=$(e2e_screen | grep -o "Total living: *[0-9]*" | grep -o "[0-9]*$")
    [[ -n $seed && -n $births && -n $living ]] || e2e_fail "the $run analysis: $(e2e_screen)"
    e2e_expect "$("$E2E_BIN" batch --seed "$seed" --until 1000)" \
        "end=esc tick=1000 births=$births alive=$living level=0 doses=0" \
        "the $run run replayed by batch"
    e2e_tmux send-keys -t e2e Enter
    e2e_wait_for "Press F10 or Alt+letter for a menu"
done
program_exit
