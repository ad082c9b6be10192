#!/bin/bash
# Links planted where the program keeps its files are never written through: a param.dat link
# is refused with a message, a dangling one creates nothing, and an output.dat link is kept
# aside as the previous log while a new output.dat is made in its place.
source "$(dirname "$0")/lib.sh"
target=$E2E_SCRATCH/precious
printf 'precious data, longer than nothing\n' >"$target"

start() {
    E2E_STDOUT="$E2E_SCRATCH/stdout" e2e_start 80 25
    e2e_wait_for "Press <ENTER> to continue"
    e2e_tmux send-keys -t e2e Enter
}

ln -s "$target" "$E2E_DIR/param.dat"
start
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 1 "exit status with param.dat a link"
e2e_shows "selvagorium: param.dat: a symbolic link" || e2e_fail "no message naming the link"
e2e_tmux kill-server
rm "$E2E_DIR/param.dat"

ln -s "$E2E_SCRATCH/nowhere" "$E2E_DIR/param.dat"
start
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 1 "exit status with param.dat a dangling link"
[[ ! -e $E2E_SCRATCH/nowhere ]] || e2e_fail "a dangling link created its target"
e2e_tmux kill-server
rm "$E2E_DIR/param.dat"

ln -s "$target" "$E2E_DIR/output.dat"
start
e2e_wait_for "Press F10 or Alt+letter for a menu"
e2e_tmux send-keys -t e2e C-x
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 0 "exit status with output.dat a link"
[[ -f $E2E_DIR/output.dat && ! -L $E2E_DIR/output.dat ]] || e2e_fail "output.dat is not a new file"
[[ -L $E2E_DIR/output.dat.1 ]] || e2e_fail "the planted link was not kept aside"
e2e_expect "$(cat "$target")" "precious data, longer than nothing" "the link's target"
