#!/bin/bash
# A run started with --seed, --regimen-at and --until is the batch run with those options: its
# output.dat is the batch run log byte for byte, at any pace, in any view, hidden for a while by
# a small window or not, and whatever ran before, and the analysis names the seed, the tick
# the regimen started, and that --until ended it at its tick. --params names the file the forms
# start from and Exit saves.
source "$(dirname "$0")/program_lib.sh"
params=$E2E_SCRATCH/lesson.dat
"$E2E_BIN" params set "$params" mutationOdds=7 conjugationOdds=3 >/dev/null
before=$("$E2E_BIN" params show "$params")
"$E2E_BIN" batch --params "$params" --seed 4242 --until 60 --regimen-at 20 \
    --log "$E2E_SCRATCH/batch.log" --log-interval 5 >/dev/null

E2E_ARGS=(--params "$params" --seed 4242 --until 60 --regimen-at 20)
program_start 80 50
# The run log every second.
e2e_tmux send-keys -t e2e M-r
e2e_wait_for "Output File"
e2e_tmux send-keys -t e2e o
e2e_wait_for "Interval secs: 30"
e2e_tmux send-keys -t e2e Space Tab 1 Enter
e2e_wait eval '! e2e_shows "Interval secs:"'
# The first run at 1 x, paused on the way, hidden, then in dots and compact; the second as fast
# as the screen allows.
program_run
e2e_tmux send-keys -t e2e p
e2e_wait_for "PAUSED: P +/- ESC work"
e2e_tmux send-keys -t e2e Space
e2e_tmux resize-window -t e2e -x 80 -y 20
e2e_wait_for "waits until the window is enlarged"
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait_for "Lost here:"
e2e_tmux resize-window -t e2e -x 80 -y 30
e2e_wait eval '! e2e_shows "Lost here:"'
e2e_tmux resize-window -t e2e -x 80 -y 50
E2E_TIMEOUT=90 e2e_wait_for "Total births:"
e2e_shows "Regimen at tick 20 (4 s)" || e2e_fail "the analysis does not show the regimen's start"
e2e_shows "Seed: 4242" || e2e_fail "the analysis does not show the seed"
e2e_shows "Ended by:     --until" || e2e_fail "the analysis does not say that --until ended it"
e2e_shows "Ended at tick 60 (12 s)" || e2e_fail "the analysis does not show the end's tick"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
program_run
e2e_tmux send-keys -t e2e + + + + + +
e2e_wait_for "Total births:"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
cat "$E2E_SCRATCH/batch.log" "$E2E_SCRATCH/batch.log" >"$E2E_SCRATCH/twice.log"
e2e_tmux send-keys -t e2e C-x
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 0 "exit status"
cmp "$E2E_DIR/output.dat" "$E2E_SCRATCH/twice.log" ||
    e2e_fail "output.dat is not the batch log twice: $(diff <(cat -v "$E2E_DIR/output.dat") \
        <(cat -v "$E2E_SCRATCH/twice.log") | head -n 6)"
e2e_expect "$(ls -A "$E2E_DIR")" "output.dat" "files in the current directory"
# Exit saved the file it started from, with the values it had.
[[ $params -nt $E2E_SCRATCH/batch.log ]] || e2e_fail "Exit did not write $params"
e2e_expect "$("$E2E_BIN" params show "$params")" "$before" "the parameters that Exit saved"
