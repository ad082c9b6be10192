#!/bin/bash
# A run on 80 x 30 shows the bug-world compactly, two rows to a cell, with the status line whole
# below; resized to 80 x 50 it shows the full view, and back again the compact one, each drawing
# the same colony. Arguments: the locale (C.UTF-8: half blocks; C: one of the two cells' glyphs)
# and the terminal type (tmux-256color, or screen with eight colours).
source "$(dirname "$0")/program_lib.sh"
locale=${2:?locale} term=${3:?terminal type}
# A resistant seed, so that the colony is yellow: a bright colour.
E2E_ARGS=(--preset resistant-seed --seed 7)
program_start 80 30 LANG="$locale" TERM="$term"

# The compact view is 26 rows, centred: the world on rows 3 to 27, the status line on 28.
status_at() { [[ $(e2e_field "$1" 30 7) == " Alive:" ]]; }
e2e_tmux send-keys -t e2e C-r
e2e_wait status_at 28
# At the lesson's 20 x until the colony has spread, then paused.
e2e_wait_for "20x"
E2E_TIMEOUT=120 e2e_wait eval '(($(e2e_number 28 38 5) >= 12))'
e2e_tmux send-keys -t e2e p
e2e_wait_for "PAUSED: P +/- ESC work"
prompt=$(e2e_field 28 1 28)
e2e_expect "$(e2e_colour 28 1)" f4 "status line colours"
e2e_expect "$(e2e_field 2 1 80)" "$(printf '%80s' '')" "black above the compact view"

# cells FIRST LAST: "ROW COLUMN GLYPH COLOURS" for every cell drawn on those rows of the pane.
cells() {
    local row=$1 line column
    local -a colours
    mapfile -t colours < <(e2e_colours)
    while IFS= read -r line; do
        for ((column = 1; column <= ${#line}; column++)); do
            [[ ${line:column-1:1} == " " ]] ||
                echo "$row $column ${line:column-1:1} ${colours[row - 1]:$(((column - 1) * 2)):2}"
        done
        row=$((row + 1))
    done < <(e2e_screen | sed -n "$1,$2p")
}
[[ -n $(cells 3 27) ]] || e2e_fail "no colony in the compact view"

e2e_tmux resize-window -t e2e -x 80 -y 50
e2e_wait status_at 50
e2e_expect "$(e2e_field 50 1 28)" "$prompt" "pace prompt in the full view"
full=$(cells 1 49)
# What the compact view shows of the full one: row r holds world rows 2r - 1 and 2r. A half
# alone, or a glyph without UTF-8 (the living before the dead, the upper before the lower),
# keeps its cell's colours, but the dead's are dark grey for a natural death and magenta for
# lysis; two halves are left to the unit tests, so only their shape is compared.
expected=$(awk -v utf8="$([[ $locale == *UTF-8 ]] && echo 1)" '
    function rank(g) { return g ~ /^(o|0|Θ|O|8|☻|@)$/ ? 2 : g ~ /^(\*|ε|e)$/ ? 1 : 0 }
    function shade(g, c) { return g == "*" ? "8" substr(c, 2) : g ~ /^(ε|e)$/ ? "5" substr(c, 2) : c }
    {
        r = int(($1 + 1) / 2); key = r " " $2
        if (!(key in half)) order[++n] = key
        half[key] = half[key] ($1 % 2 ? "u" : "l")
        if (!(key in glyph) || rank($3) > rank(glyph[key])) { glyph[key] = $3; colour[key] = shade($3, $4) }
    }
    END {
        for (i = 1; i <= n; i++) {
            k = order[i]; split(k, p, " ")
            shown = glyph[k]; c = colour[k]
            if (utf8) {
                shown = half[k] == "u" ? "▀" : half[k] == "l" ? "▄" : "two"
                if (shown == "two") c = "-"
            }
            print p[1] + 2, p[2], shown, c
        }
    }' <<<"$full" | sort -n -k1,1 -k2,2)

e2e_tmux resize-window -t e2e -x 80 -y 30
e2e_wait status_at 28
shown=$(cells 3 27 | awk '$3 == "█" || $3 == "▀" && $4 !~ /0$/ || $3 == "▄" && $4 !~ /0$/ {
        $3 = "two"; $4 = "-"
    } { print }' | sort -n -k1,1 -k2,2)
e2e_expect "$shown" "$expected" "compact view of the full one"
e2e_expect "$(e2e_field 28 1 28)" "$prompt" "pace prompt, compact again"

e2e_tmux send-keys -t e2e p
e2e_wait eval '! e2e_shows "PAUSED"'
e2e_tmux send-keys -t e2e Escape
e2e_wait_for "Total births:"
# The analysis on 80 x 24: whole, from its top corner on row 3 to its bottom one on 22.
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait eval '[[ $(e2e_field 22 7 1) == └ || $(e2e_field 22 7 1) == m ]]'
e2e_shows "Total births:" || e2e_fail "the analysis is gone"
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "Press F10 or Alt+letter for a menu"
program_exit
