#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and end-to-end on the debug
# build, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, a
# release build so that the program and the benchmarks keep compiling, a short run of each
# fuzz target, and the formatting and clang-tidy checks of scripts/lint.sh.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
selva_install_deps libgtest-dev libbenchmark-dev tmux slurm-wlm munge parallel python3 \
    python3-pandas gnuplot-nox dpkg-dev man-db clang libclang-rt-14-dev clang-format clang-tidy
jobs=$(nproc)
# CI sets SELVA_WERROR=ON: a warning fails the build there.
werror=-DSELVA_WERROR=${SELVA_WERROR:-OFF}

# The release build is there for the program and the benchmarks; its tests would be the debug
# build's again.
for preset in debug asan "release -DSELVA_TESTS=OFF" fuzz; do
    echo "== build: $preset"
    # shellcheck disable=SC2086
    cmake --preset $preset "$werror" >/dev/null
    cmake --build --preset "${preset%% *}" -j "$jobs"
done

# The lint runs beside the tests, at the lowest priority: the end-to-end tests mostly wait.
lint_log=$(mktemp)
setsid nice -n 19 scripts/lint.sh >"$lint_log" 2>&1 &
lint=$!
# A failed test ends this script: the lint's whole process group goes with it.
trap 'kill -- "-$lint" 2>/dev/null || true; rm -f "$lint_log"' EXIT

echo "== tests: debug (unit and end-to-end)"
ctest --preset debug -j "$jobs"
echo "== tests: asan (unit)"
ctest --preset asan -j "$jobs"
echo "== fuzz targets: a short run of each on its seeds"
scripts/fuzz.sh --smoke
echo "== lint: clang-format and clang-tidy"
status=0
wait "$lint" || status=$?
cat "$lint_log"
rm -f "$lint_log"
exit "$status"
