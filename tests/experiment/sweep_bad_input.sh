#!/usr/bin/env bash
# Experiment files and directories a new user gets wrong: each is refused with status 1 and a
# message that names what is wrong and where, and no refusal leaves a sweep behind.
source "$(dirname "$0")/sweep_lib.sh"

# refused NAME PATTERN TOML: the experiment in NAME.toml is refused before any run.
refused() {
    printf '%s\n' "$3" >"$1.toml"
    check "$1" 1 "$2" -- sweep "$1.toml" --quiet
    [[ ! -e $1.out ]] && pass || fail "$1: the refused sweep left $1.out behind"
}

refused syntax 'syntax\.toml:2:[0-9]+: ' $'[vary]\npeakLevel = [1, 2'
refused unknown_name 'unknown parameter "peakLevl"; did you mean peakLevel' $'[vary]\npeakLevl = [1, 2]'
refused unknown_run_key 'unknown key "replicate" in \[run\]; did you mean replicates' \
    $'[run]\nreplicate = 3'
refused unknown_table 'unknown table \[vry\]' $'[vry]\npeakLevel = [1]'
refused value_out_of_range 'value_out_of_range\.toml:2:20: peakLevel = 0' \
    $'[vary]\npeakLevel = [5000, 0]'
refused not_a_number 'peakLevel = 1\.5' $'[vary]\npeakLevel = [1.5]'
refused point_refused 'grid point 1 \(stage2End=10\): stage2End is 10; it must be above stage1End' \
    $'[vary]\nstage2End = [10, 600]'
refused set_refused 'stage1End' $'[set]\nstage1End = 0'
refused empty_list 'peakLevel: an empty list' $'[vary]\npeakLevel = []'
refused empty_range 'peakLevel' $'[vary]\npeakLevel = { from = 10, to = 1, step = 1 }'
refused set_and_varied 'peakLevel: set at 2:1 and varied' \
    $'[set]\npeakLevel = 3\n[vary]\npeakLevel = [1, 2]'
refused varied_twice 'motilityPool\.1\.low: given twice' \
    $'[vary]\nmotilityPool.1.low = [1, 2]\n"motilityPool.1.low" = [3]'
refused too_many_runs 'more than 1000000 runs; --no-run-limit' \
    $'[vary]\npeakLevel = { from = 1, to = 30000, step = 1 }\nmutationOdds = { from = 1, to = 40, step = 1 }'
# --no-run-limit (or --force) lifts the limit, as the shard's refusal after the count shows;
# --replace does not, and nothing lifts it past 2^31 - 1.
printf '%s\n' $'[vary]\npeakLevel = { from = 1, to = 30000, step = 1 }\nmutationOdds = { from = 1, to = 40, step = 1 }' >many.toml
check "a large grid with --replace" 1 'more than 1000000 runs; --no-run-limit' \
    -- sweep many.toml --quiet --replace
printf '%s\n' "$(cat many.toml)" 'conjugationOdds = { from = 1, to = 2000, step = 1 }' >huge.toml
for flag in --no-run-limit --force; do
    check "a large grid with $flag" 2 'shard needs a fixed seed' \
        -- sweep many.toml --quiet --shard 1/2 "$flag"
    check "a grid past 2^31 - 1 with $flag" 1 'more than 2147483647 runs$' \
        -- sweep huge.toml --quiet "$flag"
done
refused missing_params 'nothere\.dat: No such file' 'params = "nothere.dat"'
# Keys and headers deep enough to overflow the parser's stack, and a file too large to parse.
deep=$(printf 'x.%.0s' {1..49999})x
refused deep_key 'deep_key\.toml:2:[0-9]+: a key of more than 64 parts' $'[vary]\n'"$deep = [1]"
refused deep_header 'deep_header\.toml:1:[0-9]+: a table header of more than 64 parts' \
    "[vary.$deep]"$'\na = [1]'
refused deep_list 'deep_list\.toml:2:[0-9]+: nested more than 64 levels deep' \
    $'[vary]\npeakLevel = '"$(printf '[%.0s' {1..300})"
refused huge 'huge\.toml:[0-9]+:[0-9]+: larger than 1048576 bytes' \
    "$(printf '%1100000s' '' | tr ' ' '#')"
check "missing experiment file" 1 'missing\.toml: No such file' -- sweep missing.toml --quiet
check "a directory for the experiment" 1 'Is a directory' -- sweep . --quiet

# Output directories.
cat >a.toml <<'EOF'
[vary]
peakLevel = [5000, 6000]
[run]
seed = 1
until = 200
EOF
sed 's/6000/7000/' a.toml >b.toml
check "first sweep" 0 "" -- sweep a.toml --out o --quiet
cp -r o before
check "another experiment's directory" 1 'o holds the files of another sweep.*--replace' \
    -- sweep b.toml --out o --quiet
check "resume of another experiment" 1 'another experiment' -- sweep b.toml --out o --quiet --resume
check "another experiment's directory, the run limit lifted" 1 'holds the files of another sweep' \
    -- sweep b.toml --out o --quiet --no-run-limit
same_files "refused sweeps leave the directory" before o "${sweep_outputs[@]}"
check "another experiment's directory, replaced" 0 "" -- sweep b.toml --out o --quiet --replace
grep -q 7000 o/runs.csv && pass || fail "--replace did not replace the sweep"
check "another experiment's directory, forced" 0 "" -- sweep a.toml --out o --quiet --force
grep -q 6000 o/runs.csv && pass || fail "--force did not replace the sweep"

# merge parses the directory's copy of the experiment: a deep one is refused the same way.
check "a shard to merge" 0 "" -- sweep a.toml --shard 1/1 --out deep_copy --quiet
printf '[vary.%s]\n' "$deep" >deep_copy/experiment.toml
check "merge of a deep experiment.toml" 1 'deep_copy/experiment\.toml:1:[0-9]+: a table header' \
    -- merge deep_copy

# The same experiment file on a changed base parameter file is another experiment.
"$bin" params set base.dat peakLevel=9000 >/dev/null
printf 'params = "base.dat"\n%s\n' "$(cat a.toml)" >c.toml
check "a sweep on base.dat" 0 "" -- sweep c.toml --out onbase --quiet
"$bin" params set base.dat peakLevel=12000 >/dev/null
check "resume on a changed base.dat" 1 'parameter file has changed' \
    -- sweep c.toml --out onbase --quiet --resume
check "a sweep on a changed base.dat" 1 'holds the files of another sweep' \
    -- sweep c.toml --out onbase --quiet

mkdir ro && chmod 555 ro
if [[ -w ro ]]; then
    pass # root writes anywhere; the full disk below still makes a write fail
else
    check "unwritable directory" 1 'ro/x: Permission denied' -- sweep a.toml --out ro/x --quiet
fi
# A full disk, as a file size limit: the write that fails names its file.
printf '#!/bin/bash\nulimit -f 1\ntrap "" XFSZ\nexec %q "$@"\n' "$bin" >limited && chmod +x limited
real=$bin
bin=$PWD/limited
check "full disk" 1 'full/series\.csv: File too large' -- sweep a.toml --out full --quiet
bin=$real
# A planted link is never written through.
check "the sweep again" 0 "" -- sweep a.toml --out linked --quiet
echo kept >target
ln -sf "$PWD/target" linked/series.csv
check "a link in the directory" 1 'linked/series\.csv: a symbolic link' -- sweep a.toml --out linked --quiet
[[ $(cat target) == kept ]] && pass || fail "the sweep wrote through a link"

# Output directories that cannot be one, each named plainly.
ln -s missing/dir dangling
echo text >plain
check "--out empty" 2 '^selvagorium: --out needs a directory name$' -- sweep a.toml --out "" --quiet
check "--out a dangling link" 1 '^selvagorium: dangling: a symbolic link to missing/dir, which does not exist$' \
    -- sweep a.toml --out dangling --quiet
check "--out a file" 1 '^selvagorium: plain: not a directory$' -- sweep a.toml --out plain --quiet
check "merge of nothing named" 1 '^selvagorium: merge needs a directory name$' -- merge ""
[[ $(cat plain) == text && ! -e missing ]] && pass || fail "a refused --out was written"

check "no experiment" 2 "" -- sweep
check "zero jobs" 2 "jobs" -- sweep a.toml --jobs 0 --quiet
finish
