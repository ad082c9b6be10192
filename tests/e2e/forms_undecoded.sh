#!/bin/bash
# A key the terminal description does not know (End, where TERM names a terminal without it)
# rings the bell and types nothing of its sequence.
source "$(dirname "$0")/demo_lib.sh"
demo_start 80 25 TERM=vt100

! e2e_bell_rang || e2e_fail "the bell rang before the key"
e2e_tmux send-keys -t e2e End
e2e_wait e2e_bell_rang
demo_keys "key character 97" a

demo_quit
