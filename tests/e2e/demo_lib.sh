# Helpers for the forms terminal's demo program: its 80 x 25 screen is centred in the pane at
# rows DEMO_TOP+1.. and columns DEMO_LEFT+1.. (1-based). Source this instead of lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

DEMO_TOP=0
DEMO_LEFT=0
DEMO_EVENTS=0  # events the demo has counted

demo_origin() {
    DEMO_TOP=$((($2 - 25) / 2))
    DEMO_LEFT=$((($1 - 80) / 2))
}

# demo_start COLUMNS ROWS [NAME=VALUE...]
demo_start() {
    demo_origin "$1" "$2"
    e2e_start "$@"
    e2e_wait_for "Last event: none"
}

# demo_at ROW COLUMN: the pane cell of a cell of the demo's screen (0-based, as the forms count).
demo_at() { echo "$((DEMO_TOP + $1 + 1)) $((DEMO_LEFT + $2 + 1))"; }

# The text after "Last event: ", up to the box's border.
demo_last() {
    local row column
    read -r row column <<<"$(demo_at 9 26)"
    e2e_field "$row" "$column" 40 | sed 's/ *$//'
}

demo_count() {
    local row column
    read -r row column <<<"$(demo_at 11 22)"
    e2e_number "$row" "$column" 6
}

demo_counted() { [[ $(demo_count) == "$1" ]]; }

# demo_expect EXPECTED: exactly one more event came, and it reads EXPECTED.
demo_expect() {
    DEMO_EVENTS=$((DEMO_EVENTS + 1))
    e2e_wait demo_counted "$DEMO_EVENTS"
    e2e_expect "$(demo_last)" "$1" "event $DEMO_EVENTS"
}

# demo_keys EXPECTED KEYS...: send-keys KEYS, then one event that reads EXPECTED.
demo_keys() {
    local expected=$1
    shift
    e2e_tmux send-keys -t e2e "$@"
    demo_expect "$expected"
}

# demo_click ROW COLUMN pressed|released, at a cell of the demo's screen (0-based).
demo_click() {
    local row column
    read -r row column <<<"$(demo_at "$1" "$2")"
    e2e_click "$row" "$column" "$3"
}

# Ctrl+Q ends the demo, which names the last event on its way out.
demo_quit() {
    e2e_tmux send-keys -t e2e C-q
    e2e_expect_clean_end 0
    e2e_shows "Last event: key ctrl Q" || e2e_fail "no last event after the demo"
}
