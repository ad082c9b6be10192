#!/usr/bin/env bash
# The README's analysis examples, run as it shows them: the sweep of examples/dose_count.toml
# read by pandas and drawn by gnuplot.
source "$(dirname "$0")/sweep_lib.sh"

examples=$here/../../examples
cp "$examples"/dose_count.toml "$examples"/dose_count_summary.py "$examples"/dose_count_alive.gp .
check "the sweep" 0 "" -- sweep dose_count.toml --quiet

# Debian's pandas is for Debian's Python, whatever else is first on PATH.
if /usr/bin/python3 dose_count_summary.py >summary.txt 2>&1; then
    rows=$(grep -cE '^[1-4] +20 ' summary.txt)
    [[ $rows -eq 4 ]] && pass || fail "pandas summary: $(cat summary.txt)"
else
    fail "pandas: $(cat summary.txt)"
fi
if gnuplot dose_count_alive.gp >plot.txt 2>&1; then
    grep -q "doseCount = 1" plot.txt && grep -q "seconds" plot.txt && pass ||
        fail "gnuplot drew no chart: $(cat plot.txt)"
else
    fail "gnuplot: $(cat plot.txt)"
fi
finish
