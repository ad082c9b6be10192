#!/bin/bash
# Button 1 of the mouse reaches the forms at cells of their screen; a click outside it is dropped.
source "$(dirname "$0")/demo_lib.sh"
columns=${2:?columns} rows=${3:?rows}
demo_start "$columns" "$rows"
e2e_wait e2e_mouse_on

# A terminal reports a release as that of the button last pressed, so each comes after a press.
for cell in "5 10" "0 0" "24 79" "12 40"; do
    read -r row column <<<"$cell"
    demo_click "$row" "$column" pressed
    demo_expect "mouse $row,$column pressed"
    demo_click "$row" "$column" released
    demo_expect "mouse $row,$column released"
done

# Around the screen, when the pane is larger: no event, so the key after them is the next one.
outside=()
((rows <= 25)) || outside+=("-1 40" "25 40")
((columns <= 80)) || outside+=("12 -1" "12 80")
for cell in "${outside[@]}"; do
    read -r row column <<<"$cell"
    demo_click "$row" "$column" pressed
    demo_click "$row" "$column" released
done
demo_keys "key character 122" z

demo_quit
