# Helpers for the program itself: past the intro to the main window, into a run and out of it,
# and the way out. Source this instead of lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# program_start COLUMNS ROWS [NAME=VALUE...]: the program, past its intro, at the main window.
program_start() {
    e2e_start "$@"
    e2e_wait_for "Press <ENTER> to continue"
    e2e_tmux send-keys -t e2e Enter
    e2e_wait_for "Press F10 or Alt+letter for a menu"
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
    e2e_wait_for "Press F10 or Alt+letter for a menu"
}

# What the program may leave in its directory: its two files, and output.dat.1 where a test
# made an old run log for it to keep.
PROGRAM_FILES="output.dat param.dat"

# program_expect_end STATUS: the terminal is back to normal, and the program has left nothing
# but its files.
program_expect_end() {
    e2e_wait e2e_ended
    e2e_expect "$(e2e_exit_status)" "$1" "exit status"
    e2e_restored || e2e_fail "terminal not restored (alternate screen, cursor)"
    local files
    files=$(ls -A "$E2E_DIR" | tr '\n' ' ')
    [[ -z $files || $files == "$PROGRAM_FILES " ]] || e2e_fail "files left: $files"
}

# Ctrl+X from the main window.
program_exit() {
    e2e_tmux send-keys -t e2e C-x
    program_expect_end 0
}

# program_expect_seed ROW COLUMN COLOURS: early in a run, the seed alone on the bug-world, in
# its colours, near the cell it started from. It may step one cell a tick; at tick 0 the seconds
# are still written in the seed's colours, and it has moved at most once. The text and the
# colours are two captures, and the seed may step between them: then it is looked for again.
program_expect_seed() {
    local start_row=$1 start_column=$2 colours=$3
    local seconds reach row column line colour tries
    local -a world found
    for ((tries = 0; tries < 20; tries++)); do
        # The screen before the clock, so that the clock's reach covers the screen's moment.
        mapfile -t world < <(e2e_screen | head -n 49)
        seconds=$(e2e_number 50 75 5)
        reach=$((5 * (seconds + 1)))
        [[ $(e2e_colour 50 75) == "$colours" ]] && reach=1
        found=()
        for ((row = 1; row <= ${#world[@]}; row++)); do
            line=${world[row - 1]}
            for ((column = 1; column <= ${#line}; column++)); do
                [[ ${line:column-1:1} == o ]] && found+=("$row $column")
            done
        done
        ((${#found[@]} == 1)) || e2e_fail "expected the seed alone, found: ${found[*]}"
        read -r row column <<<"${found[0]}"
        ((row - start_row <= reach && start_row - row <= reach && column - start_column <= reach &&
            start_column - column <= reach)) ||
            e2e_fail "seed at $row, $column: too far from $start_row, $start_column after $seconds s"
        colour=$(e2e_colour "$row" "$column")
        [[ $colour == "$colours" ]] && return
        [[ $(e2e_screen | sed -n "${row}p") == "${world[row - 1]}" ]] || continue
        e2e_fail "seed colours at $row, $column: got '$colour', expected '$colours'"
    done
    e2e_fail "the seed moved at every look"
}
