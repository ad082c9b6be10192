#!/usr/bin/env bash
# The presets as a shell sees them: the listing, batch --preset and its refusals, from the
# build tree and from an installed copy.
set -u
bin=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
passed=0
failed=0

check() {  # check NAME EXPECTED_STATUS OUTPUT_PATTERN -- PROGRAM ARGS...
    local name=$1 want=$2 pattern=$3
    shift 4
    "$@" >out.txt 2>err.txt
    local got=$?
    if [[ $got -eq $want ]] && grep -Eq -- "$pattern" err.txt out.txt; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name: status $got (wanted $want); stdout/stderr:"
        cat out.txt err.txt
    fi
}

check "listing" 0 "^full-course +Sensitive colony" -- "$bin" presets
check "listing names all five" 0 "^fast-mutation " -- "$bin" presets
check "listed in help" 0 "presets" -- "$bin" --help
check "batch help" 0 "--preset NAME" -- "$bin" batch --help
check "a preset run" 0 "^end=extinct tick=[0-9]+ births=[0-9]+ alive=0 " -- \
    "$bin" batch --preset full-course --seed 1 --regimen-at 2000 --stop-when-extinct
check "--preset with --params" 2 "excludes" -- \
    "$bin" batch --preset full-course --params x.dat --seed 1
check "--params with --preset" 2 "excludes" -- \
    "$bin" batch --params x.dat --preset full-course --seed 1
check "unknown preset" 1 'unknown preset "fast-mutatoin"; did you mean fast-mutation\?' -- \
    "$bin" batch --preset fast-mutatoin --seed 1
check "--set after the preset" 1 "doseCount" -- \
    "$bin" batch --preset full-course --set doseCount=0 --seed 1
if [[ -e param.dat || -e output.dat ]]; then
    failed=$((failed + 1))
    echo "FAIL: a preset run wrote files of its own"
fi

# An installed program finds the presets installed beside it, and nothing of the build tree.
if cmake --install "$build" --prefix "$work/prefix" >/dev/null; then
    installed="$work/prefix/bin/selvagorium"
    check "installed listing" 0 "^no-antibiotic " -- "$installed" presets
    "$bin" batch --preset doses-far-apart --seed 5 --until 3200 --regimen-at 3000 >built.txt
    check "installed preset run" 0 "^end=esc tick=3200 " -- "$installed" batch --preset \
        doses-far-apart --seed 5 --until 3200 --regimen-at 3000
    cmp -s built.txt out.txt || { failed=$((failed + 1)); echo "FAIL: installed run differs"; }
    rm "$work/prefix/share/selvagorium/presets/presets.toml"
    check "installation without presets" 1 "presets.toml: No such file or directory" -- \
        "$installed" presets
else
    failed=$((failed + 1))
    echo "FAIL: cmake --install"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
