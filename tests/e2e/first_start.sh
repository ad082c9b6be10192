#!/bin/bash
# A first start in a directory with an old run log: the log is kept as output.dat.1, a new
# empty one made and param.dat created before the main window shows; a run ended at once is
# analysed as the seed alone; Exit writes the 17 records; a second start reads a hand-edited
# file back, and keeps the old log, since the one it replaces is empty.
source "$(dirname "$0")/program_lib.sh"
echo "an old run log" >"$E2E_DIR/output.dat"
PROGRAM_FILES="output.dat output.dat.1 param.dat"
program_start 80 50
e2e_expect "$(stat -c %s "$E2E_DIR/output.dat") $(stat -c %s "$E2E_DIR/param.dat")" "0 0" \
    "output.dat and param.dat at the main window"
e2e_expect "$(cat "$E2E_DIR/output.dat.1")" "an old run log" "output.dat.1"

e2e_tmux send-keys -t e2e C-r Escape
e2e_wait_for "Total births: 1"
for line in "Total living: 1" "Three score and ten : 100%" "Longevity           : 0%" \
    "Quickfader          : 0%" "Normal              : 100%" "Rambler             : 100%" \
    "No : 100%" "Yes: 0%" "Natural : 0" "A/biotic: 0" "Ended by:     Esc" \
    "Doses given: 0"; do
    e2e_shows "$line" || e2e_fail "analysis without: $line"
done
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
program_exit
e2e_expect "$(stat -c %s "$E2E_DIR/param.dat")" 408 "param.dat size"
e2e_expect "$(head -c 10 "$E2E_DIR/param.dat" | od -An -tx1 | tr -d ' \n')" \
    "01000000537065656479" "record 1: odds 1, an unused 0, then the name"

# Lifespan variant 2 renamed by hand (record 8, name at byte 7 * 24 + 4).
printf 'Methuselah          ' |
    dd of="$E2E_DIR/param.dat" bs=1 seek=$((7 * 24 + 4)) conv=notrunc status=none
e2e_tmux kill-server
program_start 80 50
e2e_tmux send-keys -t e2e C-r Escape
e2e_wait_for "Methuselah          : 100%"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
program_exit
e2e_expect "$(cat "$E2E_DIR/output.dat.1")" "an old run log" "output.dat.1 after a second start"
