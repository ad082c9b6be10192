# Helpers for driving selvagorium (or a test program) in a private tmux server. Source this, then e2e_start.
set -euo pipefail
export LC_ALL=C.UTF-8

E2E_BIN=${1:?usage: script BINARY [ARGS...]}
# A fresh server for every start: a killed server may still be going down when the next command
# reaches its socket, which fails with "server exited unexpectedly".
E2E_SERVERS=()
E2E_SERVER=""
E2E_DIR=$(mktemp -d)        # the program's current directory: must stay empty
E2E_SCRATCH=$(mktemp -d)    # the test's own files
# A safety net, generous for a busy machine: every wait is for a state the screen shows.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}

E2E_KILL=()  # processes that could outlive the server
E2E_ARGS=()  # the program's arguments

e2e_cleanup() {
    ((${#E2E_KILL[@]} == 0)) || kill "${E2E_KILL[@]}" 2>/dev/null || true
    local server
    for server in "${E2E_SERVERS[@]}"; do
        tmux -L "$server" kill-server 2>/dev/null || true
        # The server leaves its socket behind.
        rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$server"
    done
    rm -rf "$E2E_DIR" "$E2E_SCRATCH"
}
trap e2e_cleanup EXIT

e2e_new_server() {
    E2E_SERVER="selva-e2e-$$-${#E2E_SERVERS[@]}"
    E2E_SERVERS+=("$E2E_SERVER")
}

e2e_tmux() { tmux -L "$E2E_SERVER" "$@"; }

# e2e_start COLUMNS ROWS [NAME=VALUE...]: the program (with E2E_ARGS) in a fresh empty directory,
# its stdout to the file E2E_STDOUT if set, between the shell texts E2E_PRELUDE and E2E_AFTER if
# set; the pane stays
# after it ends and shows "e2e-exit: N".
e2e_start() {
    local columns=$1 rows=$2
    shift 2
    local command
    command=$(printf '%scd %q && env -u LC_ALL -u LC_CTYPE' "${E2E_PRELUDE:-}" "$E2E_DIR")
    command+=$(printf ' %q' LANG=C.UTF-8 TERM=tmux-256color "$@" "$E2E_BIN")
    ((${#E2E_ARGS[@]} == 0)) || command+=$(printf ' %q' "${E2E_ARGS[@]}")
    [[ -z ${E2E_STDOUT:-} ]] || command+=$(printf ' > %q' "$E2E_STDOUT")
    command+="; status=\$?; ${E2E_AFTER:-}echo \"e2e-exit: \$status\"; exec sleep 600"
    e2e_new_server
    tmux -L "$E2E_SERVER" -f /dev/null new-session -d -x "$columns" -y "$rows" -s e2e "$command"
    e2e_tmux set -sg escape-time 10
}

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }

e2e_fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    e2e_screen >&2 || true
    exit 1
}

# e2e_wait PREDICATE [ARGS...]: polls until the command succeeds, or fails after the timeout.
e2e_wait() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || e2e_fail "timed out waiting for: $*"
        sleep 0.05
    done
}

e2e_shows() { e2e_screen | grep -qF -- "$1"; }
e2e_wait_for() { e2e_wait e2e_shows "$1"; }

# e2e_row N: screen row N (1-based), blanks kept to the full width.
e2e_row() {
    local line
    line=$(e2e_screen | sed -n "${1}p")
    printf '%-*s' "$(e2e_tmux display -p -t e2e '#{pane_width}')" "$line"
}

# e2e_field ROW COLUMN WIDTH: the text of WIDTH cells from COLUMN (1-based).
e2e_field() {
    local line
    line=$(e2e_row "$1")
    printf '%s' "${line:$(($2 - 1)):$3}"
}

e2e_number() { e2e_field "$@" | tr -d ' '; }

e2e_exit_status() { e2e_screen | sed -n 's/^e2e-exit: \([0-9]*\)$/\1/p'; }

e2e_ended() { [[ -n $(e2e_exit_status) ]]; }

e2e_restored() {
    [[ $(e2e_tmux display -p -t e2e '#{alternate_on}#{cursor_flag}') == 01 ]]
}

# The program in the pane, by the parent the pane started.
e2e_pid() { pgrep -P "$(e2e_tmux display -p -t e2e '#{pane_pid}')" -x "$(basename "$E2E_BIN")"; }

# Colours of the pane, a line a row and two hex digits a cell (text colour, then background) in
# PC colour numbers, '-' for the terminal's default. Bold on a base text colour is its bright
# colour, as eight-colour terminals show it.
e2e_colours() {
    local -a pc=(0 4 2 6 1 5 3 7)
    local -a hex=(0 1 2 3 4 5 6 7 8 9 a b c d e f)
    local fg=- bg=- bold=0 line ch out seq code
    local -a params
    while IFS= read -r line; do
        out=''
        while [[ -n $line ]]; do
            ch=${line:0:1}
            line=${line:1}
            # Shift out and in switch to the line-drawing set and back: no cell of their own.
            [[ $ch != $'\x0e' && $ch != $'\x0f' ]] || continue
            if [[ $ch != $'\e' ]]; then
                local f=$fg b=$bg
                if [[ $f != [-?] ]]; then
                    ((bold && f < 8)) && f=$((f + 8))
                    f=${hex[f]}
                fi
                [[ $b == [-?] ]] || b=${hex[b]}
                out+=$f$b
                continue
            fi
            seq=${line%%[A-Za-z]*}
            code=${line:${#seq}:1}
            line=${line:$((${#seq} + 1))}
            [[ $code == m && $seq == \[* ]] || continue
            IFS=';' read -ra params <<<"${seq#\[}"
            ((${#params[@]})) || params=(0)
            local i=0
            while ((i < ${#params[@]})); do
                local p=${params[i]:-0}
                case $p in
                    0) fg=- bg=- bold=0 ;;
                    1) bold=1 ;;
                    22) bold=0 ;;
                    3[0-7]) fg=${pc[p - 30]} ;;
                    9[0-7]) fg=$((pc[p - 90] + 8)) ;;
                    39) fg=- ;;
                    4[0-7]) bg=${pc[p - 40]} ;;
                    10[0-7]) bg=$((pc[p - 100] + 8)) ;;
                    49) bg=- ;;
                    38 | 48)
                        local n=${params[i + 2]:-0} c
                        c=$((n < 8 ? pc[n] : n < 16 ? pc[n - 8] + 8 : -1))
                        ((c >= 0)) || c='?'
                        if [[ $p == 38 ]]; then fg=$c; else bg=$c; fi
                        i=$((i + 2))
                        ;;
                esac
                i=$((i + 1))
            done
        done
        printf '%s\n' "$out"
    done < <(e2e_tmux capture-pane -p -e -t e2e)
}

# e2e_colour ROW COLUMN: the two digits of one cell; "  " past the text of a row.
e2e_colour() {
    local line
    line=$(e2e_colours | sed -n "${1}p")
    local cell=${line:$((($2 - 1) * 2)):2}
    printf '%s' "${cell:-  }"
}

# e2e_colours_are ROW FIRST LAST DIGITS: every cell from FIRST to LAST has these colours.
e2e_colours_are() {
    local line column
    line=$(e2e_colours | sed -n "${1}p")
    for ((column = $2; column <= $3; column++)); do
        [[ ${line:$(((column - 1) * 2)):2} == "$4" ]] ||
            e2e_fail "row $1 column $column has colours '${line:$(((column - 1) * 2)):2}', not '$4'"
    done
}

e2e_expect() {
    [[ $1 == "$2" ]] || e2e_fail "$3: got '$1', expected '$2'"
}

# The run has reached at least this many seconds.
e2e_seconds_reach() { (($(e2e_number 50 75 5) >= $1)); }

# After the program has ended: the terminal is back to normal and the directory untouched.
e2e_expect_clean_end() {
    e2e_wait e2e_ended
    e2e_expect "$(e2e_exit_status)" "$1" "exit status"
    e2e_restored || e2e_fail "terminal not restored (alternate screen, cursor)"
    [[ -z $(ls -A "$E2E_DIR") ]] || e2e_fail "files written: $(ls -A "$E2E_DIR")"
}

# e2e_click ROW COLUMN pressed|released: button 1 at a cell of the pane (1-based), as a terminal
# reports it to a program that has asked for mouse reports (the X10 encoding of kmous=\E[M).
e2e_click() {
    local button=20
    [[ $3 == released ]] && button=23
    e2e_tmux send-keys -t e2e -H 1b 5b 4d "$button" "$(printf '%x' $((32 + $2)))" \
        "$(printf '%x' $((32 + $1)))"
}

# The program has asked for reports of mouse buttons.
e2e_mouse_on() { [[ $(e2e_tmux display -p -t e2e '#{mouse_standard_flag}') == 1 ]]; }

# The pane has rung the bell (the flag stays set while no client is attached).
e2e_bell_rang() { [[ $(e2e_tmux display -p -t e2e '#{window_bell_flag}') == 1 ]]; }

# e2e_cursor: the text cursor as "ROW COLUMN" (1-based), or "hidden".
e2e_cursor() {
    local x y visible
    read -r x y visible <<<"$(e2e_tmux display -p -t e2e '#{cursor_x} #{cursor_y} #{cursor_flag}')"
    if ((visible)); then echo "$((y + 1)) $((x + 1))"; else echo hidden; fi
}

# e2e_cpu_ticks PID: the processor time it has used, in clock ticks; e2e_wakes PID: how often it
# has gone to sleep of its own accord.
e2e_cpu_ticks() {
    local -a stat
    read -ra stat <"/proc/$1/stat"
    echo $((stat[13] + stat[14]))
}
e2e_wakes() { sed -n 's/^voluntary_ctxt_switches:\s*//p' "/proc/$1/status"; }
