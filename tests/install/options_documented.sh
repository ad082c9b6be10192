#!/usr/bin/env bash
# Every option that the --help of the program and of each subcommand lists is in the man page
# and in the bash completion, so that they cannot drift apart.
set -u
bin=${1:?usage: options_documented.sh SELVAGORIUM MAN_PAGE COMPLETION}
page=$2
completion=$3
failed=0
# The man page's words, with roff's \- as -.
words=$(sed 's/\\-/-/g' "$page")
for command in "" batch params "params show" "params set" sweep merge report presets web chart; do
    # shellcheck disable=SC2086
    for option in $("$bin" $command --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        [[ $option == --help ]] && continue
        grep -qF -- "$option" <<<"$words" || {
            echo "FAIL: ${command:-selvagorium} $option is not in the man page"
            failed=1
        }
        grep -qF -- "$option" "$completion" || {
            echo "FAIL: ${command:-selvagorium} $option is not in the bash completion"
            failed=1
        }
    done
done
for command in $("$bin" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 { print $1 }'); do
    grep -qF "selvagorium $command" <<<"$words" || {
        echo "FAIL: the subcommand $command has no synopsis in the man page"
        failed=1
    }
done
exit "$failed"
