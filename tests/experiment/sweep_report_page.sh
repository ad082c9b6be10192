#!/usr/bin/env bash
# `report --html` from the command line: the page beside the other outputs, and the paths that
# cannot take it.
source "$(dirname "$0")/sweep_lib.sh"

cat >exp.toml <<'TOML'
[vary]
doseCount = [1, 3]
[run]
replicates = 2
seed = 5
until = 800
TOML
check "the sweep" 0 "" -- sweep exp.toml --quiet
check "a page" 0 "^the table and its charts in one page: page\\.html$" -- \
    report exp.out --html page.html
[[ $(head -n 1 page.html) == "<!DOCTYPE html>" ]] && grep -q '^</html>$' page.html && pass ||
    fail "page.html is not a whole page: $(head -c 200 page.html)"
grep -q '^point,doseCount,measure' exp.out/summary.csv && pass || fail "no summary.csv beside it"

mkdir taken.html
check "no such directory" 1 "^selvagorium: missing/page\\.html: .*No such file or directory" -- \
    report exp.out --html missing/page.html
check "a directory" 1 "^selvagorium: taken\\.html: " -- report exp.out --html taken.html
[[ -d taken.html && -z $(ls -A taken.html) && ! -e missing ]] && pass ||
    fail "a refused page left something: $(ls -A . taken.html)"
# A link or a FIFO in the page's place stays as it is, and so does what the link names.
printf 'kept\n' >victim
ln -s victim linked.html
mkfifo fifo.html
check "a link" 1 "^selvagorium: linked\\.html: a symbolic link, which is not followed here$" -- \
    report exp.out --html linked.html
check "a FIFO" 1 "^selvagorium: fifo\\.html: not a regular file$" -- report exp.out --html fifo.html
[[ -L linked.html && -p fifo.html && $(cat victim) == kept ]] && pass ||
    fail "a refused page replaced the link or the FIFO, or wrote through the link"
ln -sf victim exp.out/summary.csv
check "summary.csv a link" 1 "^selvagorium: exp\\.out/summary\\.csv: a symbolic link" -- report exp.out
[[ -L exp.out/summary.csv && $(cat victim) == kept ]] && pass || fail "summary.csv's link was replaced"
rm exp.out/summary.csv
[[ -z $(find . -name '*.tmp-*') ]] && pass || fail "a temporary was left: $(find . -name '*.tmp-*')"
# The page's command, with the seed it names for a sweep seeded by the clock, runs the same sweep.
sed '/^seed = /d' exp.toml >clock.toml
check "a clock seed" 0 "" -- sweep clock.toml --quiet
check "its page" 0 "" -- report clock.out --html clock.html
command=$(sed -n 's/^<pre id="command">\(.*\)<\/pre>$/\1/p' clock.html)
seed=$(grep -o 'seed = [0-9]* in its \[run\] table' clock.html | grep -o '[0-9][0-9]*')
mkdir again
sed "s/^\[run\]$/[run]\nseed = $seed/" clock.out/experiment.toml >again/experiment.toml
[[ $command == "selvagorium sweep experiment.toml --out clock.out" && -n $seed ]] &&
    (cd again && "$bin" ${command#selvagorium} --quiet) && cmp -s clock.out/runs.csv again/clock.out/runs.csv &&
    pass || fail "the page's command ($command, seed $seed) did not run the same sweep"

check "no value" 2 "--html" -- report exp.out --html
check "an empty name" 2 "^selvagorium: --html: needs a file name$" -- report exp.out --html ""
check "help" 0 "--html FILE" -- report --help
finish
