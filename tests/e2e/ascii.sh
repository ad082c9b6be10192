#!/bin/bash
# Without UTF-8 the run still draws its status line, with line-drawing characters for the bars.
source "$(dirname "$0")/program_lib.sh"
program_start 80 50 LANG=C
program_run
# tmux keeps a line of the alternate character set as its letter: x for a vertical line.
e2e_expect "$(e2e_field 50 29 1)" x "bar in the alternate character set"
e2e_expect "$(e2e_field 50 30 7)" " Alive:" "status after the bar"
program_end_run
program_exit
