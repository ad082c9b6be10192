#!/usr/bin/env bash
# The batch command as a shell sees it: exit statuses, usage messages, files.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
passed=0
failed=0

check() {  # check NAME EXPECTED_STATUS STDERR_PATTERN -- ARGS...
    local name=$1 want=$2 pattern=$3
    shift 4
    "$bin" "$@" >out.txt 2>err.txt
    local got=$?
    if [[ $got -eq $want ]] && grep -Eq -- "$pattern" err.txt out.txt; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name: status $got (wanted $want); stdout/stderr:"
        cat out.txt err.txt
    fi
}

check "help" 0 "--regimen-at" -- batch --help
check "version" 0 "^selvagorium [0-9]" -- --version
check "unknown option" 2 "--colour" -- batch --colour
check "seed not a number" 2 "seed" -- batch --seed abc
check "negative seed" 2 "seed" -- batch --seed -1
check "seed beyond 64 bits" 2 "seed" -- batch --seed 18446744073709551616
check "log without interval" 2 "log-interval" -- batch --log x.csv
check "interval without log" 2 "log" -- batch --log-interval 5
check "interval of zero" 2 "log-interval" -- batch --log x.csv --log-interval 0
check "interval beyond 16 bits" 2 "log-interval" -- batch --log x.csv --log-interval 32768
check "negative tick" 2 "until" -- batch --until -3
check "regimen list with junk" 2 "regimen-at" -- batch --regimen-at 5,x
check "missing parameter file" 1 "nothing.dat: No such file or directory" -- batch --params nothing.dat
check "a device for parameters" 1 "/dev/zero: not a regular file" -- batch --params /dev/zero
mkfifo fifo.dat
check "a FIFO for parameters, without waiting" 1 "fifo.dat: not a regular file" -- batch --params fifo.dat
echo kept >target
ln -s target planted.csv
check "a planted link for the log" 1 "planted.csv: a symbolic link" -- \
    batch --seed 1 --until 3 --log planted.csv --log-interval 1
if [[ $(cat target) == kept ]]; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAIL: the log was written through a planted link"
fi
check "largest seed" 0 "^end=esc tick=3 births=1 " -- batch --seed 18446744073709551615 --until 3
check "a run to the births limit" 0 "^end=births-limit tick=[0-9]+ births=20000 " -- batch --seed 5

"$bin" batch --seed 11 --until 700 --dump a.csv >/dev/null
"$bin" batch --seed 11 --until 700 --dump b.csv >/dev/null
if cmp -s a.csv b.csv && [[ ! -e param.dat && ! -e output.dat ]]; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
    echo "FAIL: repeated dumps differ, or the batch wrote files of its own"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
