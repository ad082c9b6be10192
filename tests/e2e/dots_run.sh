#!/bin/bash
# A run on 80 x 24 shows the bug-world in dots, 2 x 4 cells to a character, with a legend, what
# is lost and the status line whole; shrunk below that the run waits, and goes on where it stood
# once the window fits again. Arguments: the locale (C.UTF-8: braille; C: digits) and the
# terminal type (tmux-256color, or screen with eight colours).
source "$(dirname "$0")/program_lib.sh"
locale=${2:?locale} term=${3:?terminal type}
E2E_ARGS=(--seed 7)
program_start 80 24 LANG="$locale" TERM="$term"

status_at() { [[ $(e2e_field "$1" 30 7) == " Alive:" ]]; }
e2e_tmux send-keys -t e2e C-r
e2e_wait status_at 24
e2e_shows "resistant" || e2e_fail "no legend"
e2e_shows "Lost here:" || e2e_fail "the view does not say what it loses"
e2e_expect "$(e2e_colour 24 1)" f4 "status line colours"
# The legend's samples: normal, resistant, conjugating, natural death, lysed.
legend=""
for column in 8 19 33 49 67; do legend+="$(e2e_colour 18 "$column") "; done
e2e_expect "$legend" "70 e0 c0 80 50 " "the legend's colours"
# The seed: one character with a dot (braille) or the number 1, in the frame's middle.
block=$(e2e_screen | sed -n 3,15p)
if [[ $locale == *UTF-8 ]]; then
    LC_ALL=C grep -q $'\xe2[\xa0-\xa3]' <<<"$block" || e2e_fail "no braille dot in the block: $block"
else
    grep -q '[1-8]' <<<"$block" || e2e_fail "no count in the block: $block"
fi

# At 20 x for a while, then the window shrinks: the run waits.
e2e_tmux send-keys -t e2e + + +
e2e_wait_for "20x"
E2E_TIMEOUT=60 e2e_wait eval '(($(e2e_number 24 75 5) >= 20))'
milliseconds() { echo $((${EPOCHREALTIME/./} / 1000)); }
started=$(milliseconds)
seconds=$(e2e_number 24 75 5)
e2e_tmux resize-window -t e2e -x 80 -y 20
e2e_wait_for "needs a terminal of at least 80 x 24; this one is 80 x 20."
e2e_shows "waits until the window is enlarged." || e2e_fail "the message does not say the run waits"
sleep 6
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait status_at 24
# At 20 x it may go on for as long as it was shown, which a loaded machine makes longer, and a
# second more: going on while hidden would add the 6 s, 120 simulated seconds (the held clock
# itself is the pace's unit test).
after=$(e2e_number 24 75 5)
shown=$(($(milliseconds) - started - 6000 + 1000))
((after <= seconds + 20 * shown / 1000)) ||
    e2e_fail "the hidden run went on: $seconds, then $after after $shown ms shown"
e2e_wait eval '(($(e2e_number 24 75 5) > seconds + 2))'

# A taller window shows the half-block view again.
e2e_tmux resize-window -t e2e -x 80 -y 30
e2e_wait status_at 28
! e2e_shows "Lost here:" || e2e_fail "the dots' note in the compact view"
program_end_run
program_exit
