#!/usr/bin/env bash
# cmake --install from this build: every file lands under the prefix; and when a file the build
# makes for it is missing, the install fails, names it, and copies nothing.
set -u
build=$(realpath "${1:?usage: install_complete.sh BUILD_DIR}")
work=$(mktemp -d)
page=$build/man/selvagorium.1.gz
aside=$work/selvagorium.1.gz
trap '[[ -f $aside ]] && mv "$aside" "$page"; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

cmake --install "$build" --prefix "$work/root" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "install: status $?"; }
for file in bin/selvagorium share/man/man1/selvagorium.1.gz share/selvagorium/presets/presets.toml \
    share/selvagorium/presets/full-course.dat share/bash-completion/completions/selvagorium \
    share/doc/selvagorium/README.md share/doc/selvagorium/changelog.gz \
    share/doc/selvagorium/copyright; do
    [[ -f $work/root/$file ]] || fail "not installed: $file"
done

mv "$page" "$aside"
if cmake --install "$build" --prefix "$work/partial" >"$work/partial.log" 2>&1; then
    fail "an install without the man page succeeded"
fi
grep -qF "$page" "$work/partial.log" || { cat "$work/partial.log"; fail "the missing file is not named"; }
[[ ! -e $work/partial ]] || fail "an install that failed copied: $(cd "$work/partial" && find . -type f)"
mv "$aside" "$page"

((failed == 0)) && echo "the install is whole, or nothing"
exit "$failed"
