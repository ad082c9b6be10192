#!/usr/bin/env bash
# Installs what building and running need and is missing, builds the program and everything
# `cmake --install` and `cpack` take (release, without the tests and benchmarks), and starts it
# in the current directory, where it keeps param.dat and output.dat. The first start shows its
# configure and build chatter on standard error; later ones write it to build/release/run.log
# and show it only when something was rebuilt, or the build failed. So `./run.sh batch ...
# --dump -` gives clean CSV. The program is build/release/src/app/selvagorium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/build/release
log=$build/run.log
source "$here/scripts/install-deps.sh"
selva_install_deps

configure=(cmake -S "$here" --preset release -DSELVA_TESTS=OFF -DSELVA_BENCH=OFF)
if [[ ! -f $build/build.ninja ]]; then
    "${configure[@]}" >&2
    cmake --build "$build" >&2
else
    # The build reconfigures by itself when a CMakeLists.txt changes; only other options (test.sh
    # builds this tree with the benchmarks) need a configure here.
    if ! grep -qx 'SELVA_TESTS:BOOL=OFF' "$build/CMakeCache.txt" ||
        ! grep -qx 'SELVA_BENCH:BOOL=OFF' "$build/CMakeCache.txt"; then
        "${configure[@]}" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    else
        : >"$log"
    fi
    cmake --build "$build" >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    # Ninja names every step; the commit lookup runs at every build and rebuilds nothing itself.
    if grep -qE '^\[[0-9]+/[0-9]+\] (Building|Linking|Generating|Re-running)' "$log"; then
        cat "$log" >&2
    fi
fi
exec "$build/src/app/selvagorium" "$@"
