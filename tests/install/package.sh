#!/usr/bin/env bash
# The .deb that CPack makes from this build: its fields, then the program unpacked into a
# scratch root and run from there as an installed program is.
set -u
build=$(realpath "${1:?usage: package.sh BUILD_DIR}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

cd "$work" || exit 1
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1 ||
    { cat cpack.log; fail "cpack"; exit 1; }
deb=$(ls out/selvagorium_*_*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || { cat cpack.log; fail "no selvagorium_VERSION_ARCH.deb"; exit 1; }
info=$(dpkg-deb -f "$deb" Package Version Maintainer Depends Recommends Section)
grep -q '^Version: [0-9]\+\.[0-9]\+\.[0-9]\+' <<<"$info" || fail "version: $info"
grep -q '^Maintainer: Selvagorium maintainers' <<<"$info" || fail "maintainer: $info"
grep -q '^Depends:.*libncursesw6' <<<"$info" || fail "computed dependencies: $info"
# Without its loader the completion does nothing.
grep -q '^Recommends: bash-completion$' <<<"$info" || fail "recommends: $info"

# Lintian as Debian runs it; a build without the optimiser cannot have glibc's checks.
if command -v lintian >/dev/null; then
    lintian -I "$deb" >lintian.log 2>&1
    optimised=true
    grep -qx 'CMAKE_BUILD_TYPE:STRING=Debug' "$build/CMakeCache.txt" && optimised=false
    if grep -E '^[EW]: ' lintian.log || { $optimised && grep -F 'hardening-' lintian.log; }; then
        fail "lintian (above)"
    fi
else
    echo "lintian is not installed: its check is left out"
fi

dpkg -x "$deb" root
program=root/usr/bin/selvagorium
"$program" --version | grep -q '^selvagorium [0-9]' || fail "--version: $("$program" --version)"
end=$("$program" batch --seed 1 --until 100) || fail "batch: status $?"
[[ $end == "end=esc tick=100 "* ]] || fail "batch: $end"
# The presets come from the package's own share/, found beside its bin/.
"$program" presets | grep -q '^full-course ' || fail "the installed presets: $("$program" presets 2>&1)"
"$program" batch --preset full-course --seed 1 --until 10 >/dev/null || fail "batch --preset"
page=root/usr/share/man/man1/selvagorium.1.gz
man -l "$page" 2>/dev/null | grep -q 'selvagorium sweep' || fail "man -l $page"
[[ -f root/usr/share/bash-completion/completions/selvagorium ]] || fail "no bash completion"
[[ -f root/usr/share/doc/selvagorium/README.md ]] || fail "no README"
[[ -s root/usr/share/doc/selvagorium/copyright ]] || fail "no copyright file"
# The changelog's latest entry is this version.
version=$(dpkg-deb -f "$deb" Version)
[[ $(zcat root/usr/share/doc/selvagorium/changelog.gz | head -n 1) == "selvagorium ($version) "* ]] ||
    fail "changelog: $(zcat root/usr/share/doc/selvagorium/changelog.gz | head -n 1), not $version"
rm -rf root
[[ ! -e root ]] || fail "could not remove the unpacked package"
((failed == 0)) && echo "the package installs, runs and goes"
exit "$failed"
