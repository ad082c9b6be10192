#!/bin/bash
# Keys reach the forms as the toolkit names them, on a screen centred in a pane of any size.
source "$(dirname "$0")/demo_lib.sh"
demo_start "${2:?columns}" "${3:?rows}"

# The corners of the screen, the box, its colours and glyphs, and the cursor after the event text.
read -r row column <<<"$(demo_at 0 0)"
e2e_expect "$(e2e_field "$row" "$column" 1)" "<" "top left corner"
e2e_expect "$(e2e_colour "$row" "$column")" 70 "top left colours"
read -r row column <<<"$(demo_at 24 79)"
e2e_expect "$(e2e_field "$row" "$column" 1)" ">" "bottom right corner"
read -r row column <<<"$(demo_at 2 10)"
e2e_expect "$(e2e_field "$row" "$column" 4)" "╔═ T" "box corner"
e2e_expect "$(e2e_colour "$row" "$column")" f1 "box colours"
read -r row column <<<"$(demo_at 5 14)"
e2e_expect "$(e2e_field "$row" "$column" 13)" "Glyphs: ☻ Θ ε" "code page 437 glyphs"
e2e_expect "$(e2e_cursor)" "$(demo_at 9 30)" "cursor after the event text"

cases=(
    "key ctrl S|C-s"
    "key ctrl A|C-a"
    "key ctrl Z|C-z"
    "key alt P|M-p"
    "key alt F|M-F"
    "key esc|Escape"
    "key function 10|F10"
    "key function 1|F1"
    "key function 12|F12"
    "key openList|M-Down"
    "key openList|Escape Down"
    "key openList|F4"
    "key enter|Enter"
    "key tab|Tab"
    "key backTab|BTab"
    "key backspace|BSpace"
    "key backspace|C-h"
    "key del|DC"
    "key home|Home"
    "key end|End"
    "key up|Up"
    "key down|Down"
    "key left|Left"
    "key right|Right"
    "key character 97|a"
    "key character 32|Space"
    "key character 130|-l é"
    "key character 233|-l Θ"
)
for case in "${cases[@]}"; do
    read -ra keys <<<"${case#*|}"
    demo_keys "${case%%|*}" "${keys[@]}"
done
e2e_expect "$(e2e_cursor)" "$(demo_at 9 43)" "cursor after a longer event text"

! e2e_bell_rang || e2e_fail "the bell rang before an unmappable key"
demo_keys "key unmappable" -l "€"
e2e_wait e2e_bell_rang

demo_quit
