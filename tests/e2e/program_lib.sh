# Helpers for the program itself: past the intro to the main window, into a run and out of it,
# and the way out. Source this instead of lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# program_start COLUMNS ROWS [NAME=VALUE...]: the program, past its intro, at the main window.
program_start() {
    e2e_start "$@"
    e2e_wait_for "Press <ENTER> to continue"
    e2e_tmux send-keys -t e2e Enter
    e2e_wait_for "Press <alt> to activate menu bar"
}

# Ctrl+R from the main window, until the bug-world shows.
program_run() {
    e2e_tmux send-keys -t e2e C-r
    e2e_wait_for "Seconds:"
}

# Esc ends the run; OK on the analysis goes back to the main window.
program_end_run() {
    e2e_tmux send-keys -t e2e Escape
    e2e_wait_for "Total births:"
    e2e_tmux send-keys -t e2e Enter
    e2e_wait_for "Press <alt> to activate menu bar"
}

# program_expect_end STATUS: the terminal is back to normal, and the program has left nothing
# but its two files.
program_expect_end() {
    e2e_wait e2e_ended
    e2e_expect "$(e2e_exit_status)" "$1" "exit status"
    e2e_restored || e2e_fail "terminal not restored (alternate screen, cursor)"
    local files
    files=$(ls -A "$E2E_DIR" | tr '\n' ' ')
    [[ -z $files || $files == "output.dat param.dat " ]] || e2e_fail "files left: $files"
}

# Ctrl+X from the main window.
program_exit() {
    e2e_tmux send-keys -t e2e C-x
    program_expect_end 0
}
