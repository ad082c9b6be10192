#!/usr/bin/env bash
# The presets as a shell sees them: the listing, batch --preset and its refusals, from the
# build tree and from an installed copy.
build=$(realpath "$2")
source "$(dirname "$0")/../support/command_lib.sh"

run_check "listing" 0 "^full-course +Sensitive colony" -- "$bin" presets
run_check "listing names all five" 0 "^fast-mutation " -- "$bin" presets
run_check "listed in help" 0 "presets" -- "$bin" --help
run_check "batch help" 0 "--preset NAME" -- "$bin" batch --help
run_check "a preset run" 0 "^end=extinct tick=[0-9]+ births=[0-9]+ alive=0 " -- \
    "$bin" batch --preset full-course --seed 1 --regimen-at 2000 --stop-when-extinct
run_check "--preset with --params" 2 "excludes" -- \
    "$bin" batch --preset full-course --params x.dat --seed 1
run_check "--params with --preset" 2 "excludes" -- \
    "$bin" batch --params x.dat --preset full-course --seed 1
run_check "unknown preset" 1 'unknown preset "fast-mutatoin"; did you mean fast-mutation\?' -- \
    "$bin" batch --preset fast-mutatoin --seed 1
run_check "--set after the preset" 1 "doseCount" -- \
    "$bin" batch --preset full-course --set doseCount=0 --seed 1
[[ ! -e param.dat && ! -e output.dat ]] && pass || fail "a preset run wrote files of its own"

# An installed program finds the presets installed beside it, and nothing of the build tree.
if cmake --install "$build" --prefix "$work/prefix" >/dev/null; then
    installed="$work/prefix/bin/selvagorium"
    run_check "installed listing" 0 "^no-antibiotic " -- "$installed" presets
    "$bin" batch --preset doses-far-apart --seed 5 --until 3200 --regimen-at 3000 >built.txt
    run_check "installed preset run" 0 "^end=esc tick=3200 " -- "$installed" batch --preset \
        doses-far-apart --seed 5 --until 3200 --regimen-at 3000
    cmp -s built.txt out.txt || fail "installed run differs"
    # A key deep enough to overflow the parser's stack, in the index every --preset reads.
    index="$work/prefix/share/selvagorium/presets/presets.toml"
    cp "$index" index.toml
    printf '[[preset]]\n%s = 1\n' "$(printf 'x.%.0s' {1..49999})x" >"$index"
    run_check "a deep index" 1 "presets\.toml:2:[0-9]+: a key of more than 64 parts" -- \
        "$installed" presets
    run_check "a preset run on a deep index" 1 "presets\.toml:2:[0-9]+: a key of more" -- \
        "$installed" batch --preset full-course --seed 1
    sed 's/^pace = "20x"$/pace = "30x"/' index.toml >"$index"
    run_check "a pace that + and - never reach" 1 \
        "presets\.toml:[0-9]+:8: the pace of no-antibiotic is not a pace of the run: 1x, " -- \
        "$installed" presets
    cp index.toml "$index"
    rm "$work/prefix/share/selvagorium/presets/presets.toml"
    run_check "installation without presets" 1 "presets.toml: No such file or directory" -- \
        "$installed" presets
else
    fail "cmake --install"
fi

finish
