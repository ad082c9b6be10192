#!/usr/bin/env bash
# Under the sanitizers, a terminal the program cannot use still ends it with status 1: ncurses'
# own allocations, which it keeps to the end, are not reported as leaks.
set -u
bin=${1:?usage: sanitized_exit_status.sh SELVAGORIUM}
failed=0
for term in "" unknown-terminal; do
    output=$(env TERM="$term" script -qec "$bin" /dev/null 2>&1)
    status=$?
    if [[ $status -ne 1 || $output != *"cannot use the terminal"* || $output == *LeakSanitizer* ]]; then
        echo "FAIL: TERM='$term': status $status: $output"
        failed=1
    fi
done
exit "$failed"
