#!/bin/bash
# Without a terminal it can use, the program says what is missing and exits 1: input at its
# end or from a file, no controlling terminal for a redirected output, a terminal that cannot
# place the cursor. It writes nothing to standard output meanwhile.
source "$(dirname "$0")/program_lib.sh"
status=0
"$E2E_BIN" </dev/null >"$E2E_SCRATCH/out" 2>"$E2E_SCRATCH/err" || status=$?
e2e_expect "$status" 1 "exit status with input from /dev/null"
grep -q "standard input is not a terminal" "$E2E_SCRATCH/err" || e2e_fail "message: $(cat "$E2E_SCRATCH/err")"
e2e_expect "$(wc -c <"$E2E_SCRATCH/out")" 0 "bytes on standard output"

# In a terminal, but not as the controlling one, and standard output redirected.
command=$(printf 'cd %q && setsid -w %q >%q 2>%q; echo "e2e-exit: $?"; exec sleep 600' \
    "$E2E_DIR" "$E2E_BIN" "$E2E_SCRATCH/out" "$E2E_SCRATCH/err")
e2e_new_server
e2e_tmux -f /dev/null new-session -d -x 80 -y 25 -s e2e "$command"
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 1 "exit status without a controlling terminal"
grep -q "no controlling terminal" "$E2E_SCRATCH/err" || e2e_fail "message: $(cat "$E2E_SCRATCH/err")"
e2e_expect "$(wc -c <"$E2E_SCRATCH/out")" 0 "bytes on standard output"
e2e_tmux kill-server

e2e_start 80 25 TERM=dumb
e2e_wait e2e_ended
e2e_expect "$(e2e_exit_status)" 1 "exit status with TERM=dumb"
e2e_shows "cannot place the cursor (TERM=dumb)" || e2e_fail "no message for TERM=dumb"
