#!/bin/bash
# A terminal of 80 x 40 cannot hold the bug-world: no run, a message, exit status 1.
source "$(dirname "$0")/lib.sh"
e2e_start 80 40
e2e_expect_clean_end 1
e2e_shows "Selvagorium needs a terminal of at least 80 x 50; this one is 80 x 40." ||
    e2e_fail "no size message"
! e2e_shows "Seconds:" || e2e_fail "the run started"
