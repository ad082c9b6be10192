#!/usr/bin/env bash
# Batch mode on a termination signal, as every mode ends on one: in order, then of the signal.
source "$(dirname "$0")/../support/command_lib.sh"
# A batch stopped by a signal while its log is still being read: it stops at the next tick,
# keeps the lines written whole, writes no dump and no summary, and dies of the signal.
for signal in INT TERM; do
    rm -f d.csv pipe && mkfifo pipe
    "$bin" batch --seed 5 --log - --log-interval 1 --dump d.csv >pipe 2>err.txt &
    pid=$!
    exec 3<pipe
    # A first line read means the program is running its ticks, its handlers long in place.
    IFS= read -r first <&3
    kill -s "$signal" "$pid"
    { printf '%s\n' "$first" && cat <&3; } >log.csv
    exec 3<&-
    wait "$pid"
    got=$?
    want=$((128 + $(kill -l "$signal")))
    [[ $got -eq $want ]] && pass || fail "batch after SIG$signal: status $got, wanted $want"
    [[ -s log.csv && $(tail -c 2 log.csv | od -An -c | tr -d ' ') == '\r\n' ]] && pass ||
        fail "batch after SIG$signal: the log ends inside a line"
    [[ ! -e d.csv ]] && ! grep -q "^end=" err.txt && pass ||
        fail "batch after SIG$signal: a dump or a summary of the cut run"
done
finish
