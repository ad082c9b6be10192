#!/usr/bin/env bash
# The batch command as a shell sees it: exit statuses, usage messages, files.
source "$(dirname "$0")/../support/command_lib.sh"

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
[[ $(cat target) == kept ]] && pass || fail "the log was written through a planted link"
check "largest seed" 0 "^end=esc tick=3 births=1 " -- batch --seed 18446744073709551615 --until 3
check "a run to the births limit" 0 "^end=births-limit tick=[0-9]+ births=20000 " -- batch --seed 5

"$bin" batch --seed 11 --until 700 --dump a.csv >/dev/null
"$bin" batch --seed 11 --until 700 --dump b.csv >/dev/null
cmp -s a.csv b.csv && [[ ! -e param.dat && ! -e output.dat ]] && pass ||
    fail "repeated dumps differ, or the batch wrote files of its own"

finish
