#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, end-to-end and the web page in
# headless Chromium on the debug build (with the web build's page), the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, a
# release build so that the program and the benchmarks keep compiling, a short run of each
# fuzz target, the release build's package under lintian, and the formatting and clang-tidy
# checks of scripts/lint.sh. Its last line counts what passed and failed: each ctest test of
# both passes, each fuzz target, the package, and the two lint checks.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
selva_install_deps libgtest-dev libbenchmark-dev tmux slurm-wlm munge parallel python3 \
    python3-pandas python3-scipy gnuplot-nox dpkg-dev man-db lintian clang libclang-rt-14-dev \
    clang-format clang-tidy emscripten node-acorn chromium chromium-driver python3-selenium
jobs=$(nproc)
# CI sets SELVA_WERROR=ON: a warning fails the build there.
werror=-DSELVA_WERROR=${SELVA_WERROR:-OFF}

# The release build is there for the program and the benchmarks; its tests would be the debug
# build's again. The web build is the page that the debug build's browser tests open.
for preset in debug web asan "release -DSELVA_TESTS=OFF" fuzz; do
    echo "== build: $preset"
    # shellcheck disable=SC2086
    cmake --preset $preset "$werror" >/dev/null
    cmake --build --preset "${preset%% *}" -j "$jobs"
done

# The lint runs beside the tests, at the lowest priority: the end-to-end tests mostly wait.
lint_log=$(mktemp)
setsid nice -n 19 scripts/lint.sh >"$lint_log" 2>&1 &
lint=$!
ctest_log=$(mktemp)
passed=0
failed=0
tally() { echo "test.sh: $passed passed, $failed failed"; }
# A failed step ends this script, with the tally so far; the lint's whole process group goes.
trap 'status=$?; kill -- "-$lint" 2>/dev/null || true; rm -f "$lint_log" "$ctest_log"
      ((status == 0)) || { ((failed > 0)) || failed=1; tally; }' EXIT

# ctest_counted PRESET: its tests, counted from ctest's own summary line.
ctest_counted() {
    local status=0 summary
    ctest --preset "$1" -j "$jobs" | tee "$ctest_log" || status=$?
    summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -n 1)
    if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    return "$status"
}

echo "== tests: debug (unit, end-to-end and the page in a browser)"
ctest_counted debug
echo "== tests: asan (unit)"
ctest_counted asan
echo "== fuzz targets: a short run of each on its seeds"
scripts/fuzz.sh --smoke | tee "$ctest_log"
passed=$((passed + $(grep -c '^fuzz_.*: Done' "$ctest_log")))
echo "== package: the release build's .deb under lintian"
bash tests/install/package.sh build/release
passed=$((passed + 1))
echo "== lint: clang-format and clang-tidy"
wait "$lint" || { cat "$lint_log"; exit 1; }
cat "$lint_log"
passed=$((passed + 2))
tally
