#!/bin/bash
# With the forms, or the run's message box, waiting for a key the demo sleeps: no processor time,
# no timed wake-ups. A termination signal still ends the message box's wait.
source "$(dirname "$0")/demo_lib.sh"

# expect_idle WHAT: five seconds of sleep.
expect_idle() {
    local pid ticks wakes
    pid=$(e2e_pid)
    ticks=$(e2e_cpu_ticks "$pid")
    wakes=$(e2e_wakes "$pid")
    sleep 5
    ticks=$(($(e2e_cpu_ticks "$pid") - ticks))
    wakes=$(($(e2e_wakes "$pid") - wakes))
    echo "$1 idle for 5 s: $ticks clock ticks of processor time, $wakes wake-ups"
    # Generous bounds: a busy wait takes hundreds of ticks, a wake every quarter second 20 wake-ups.
    ((ticks <= 10)) || e2e_fail "$1: $ticks clock ticks of processor time while idle"
    ((wakes <= 4)) || e2e_fail "$1: $wakes wake-ups while idle"
}

# 50 rows, so that the run's message box can show.
demo_start 80 50
demo_keys "key ctrl S" C-s
expect_idle forms

e2e_tmux send-keys -t e2e C-b
e2e_wait_for "Stand-in message box"
expect_idle "message box"
e2e_tmux send-keys -t e2e Enter
demo_expect "message box closed"

e2e_tmux send-keys -t e2e C-b
e2e_wait_for "Stand-in message box"
kill -s TERM "$(e2e_pid)"
e2e_expect_clean_end 143
