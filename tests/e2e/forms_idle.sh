#!/bin/bash
# With the forms waiting for a key the demo sleeps: no processor time, no timed wake-ups.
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

demo_start 80 25
demo_keys "key ctrl S" C-s
expect_idle forms
