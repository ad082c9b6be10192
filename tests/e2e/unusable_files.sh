#!/bin/bash
# param.dat or output.dat that cannot be opened, or an old run log that cannot be kept as
# output.dat.1: the terminal is restored, the message names the file and the reason, the status
# is 1, and nothing else is written.
source "$(dirname "$0")/lib.sh"
file=${2:?file that cannot be opened}
mkdir "$E2E_DIR/$file"
[[ $file != output.dat.1 ]] || echo "an old run log" >"$E2E_DIR/output.dat"
E2E_STDOUT="$E2E_SCRATCH/stdout" e2e_start 80 25
e2e_wait_for "Press <ENTER> to continue"
e2e_tmux send-keys -t e2e Enter
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 1 "exit status"
e2e_restored || e2e_fail "terminal not restored"
e2e_shows "selvagorium: $file: Is a directory" || e2e_fail "no message naming $file"
if [[ $file == output.dat.1 ]]; then
    e2e_expect "$(cat "$E2E_DIR/output.dat")" "an old run log" "the old run log"
else
    [[ $file == output.dat || ! -e $E2E_DIR/output.dat ]] || e2e_fail "output.dat written"
fi
