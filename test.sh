#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, end-to-end and the web page in
# headless Chromium on the debug build (with the web build's page), the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a release build so that the program and the
# benchmarks keep compiling, a short run of each fuzz target, the release build's package under
# lintian, and the formatting, script and clang-tidy checks of scripts/lint.sh. A failed step
# does not stop the later ones. Its last line counts what passed and failed: each ctest test of
# both passes, each fuzz target, the package, the three lint checks, and a failed build as one;
# the lines before it name the steps that failed and those that could not run. Its status is 0
# only when everything ran and passed.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
selva_install_deps libgtest-dev libbenchmark-dev tmux slurm-wlm munge parallel python3 \
    python3-pandas python3-scipy gnuplot-nox dpkg-dev man-db lintian clang libclang-rt-14-dev \
    clang-format clang-tidy emscripten node-acorn chromium chromium-driver python3-selenium
jobs=$(nproc)
# CI sets SELVA_WERROR=ON: a warning fails the build there.
werror=-DSELVA_WERROR=${SELVA_WERROR:-OFF}

# Each step runs whether or not an earlier one failed, unless a build it needs failed; the end
# names the steps that failed and those that could not run.
passed=0
failed=0
failed_steps=()
unrun_steps=()
declare -A built=()
lint=""
lint_log=$(mktemp)
ctest_log=$(mktemp)
tallied=""
tally() {
    ((${#failed_steps[@]} == 0)) || echo "test.sh: failed: $(listed "${failed_steps[@]}")"
    ((${#unrun_steps[@]} == 0)) || echo "test.sh: could not run: $(listed "${unrun_steps[@]}")"
    echo "test.sh: $passed passed, $failed failed"
    tallied=1
}
listed() {
    local text
    text=$(printf '%s, ' "$@")
    echo "${text%, }"
}
# An unforeseen error ends this script, with the tally so far; the lint's whole process group goes.
trap '[[ -z $lint ]] || kill -- "-$lint" 2>/dev/null || true
      rm -f "$lint_log" "$ctest_log"
      [[ -n $tallied ]] || { ((failed > 0)) || failed=1; tally; }' EXIT

# step_failed NAME [COUNT]: the step failed, counting COUNT (default 1) failures.
step_failed() {
    failed_steps+=("$1")
    failed=$((failed + ${2:-1}))
}

# needs STEP PRESET...: whether those presets built; if not, STEP is named as not run.
needs() {
    local step=$1 preset
    shift
    for preset; do
        if [[ -z ${built[$preset]:-} ]]; then
            unrun_steps+=("$step (its build $preset failed)")
            return 1
        fi
    done
}

# The release build is there for the program and the benchmarks; its tests would be the debug
# build's again. The web build is the page that the debug build's browser tests open.
for preset in debug web asan "release -DSELVA_TESTS=OFF" fuzz; do
    name=${preset%% *}
    echo "== build: $preset"
    # shellcheck disable=SC2086
    if cmake --preset $preset "$werror" >/dev/null && cmake --build --preset "$name" -j "$jobs"; then
        built[$name]=1
    else
        step_failed "build: $name"
    fi
done

# The lint runs beside the tests, at the lowest priority: the end-to-end tests mostly wait.
if needs "lint" debug; then
    setsid nice -n 19 scripts/lint.sh >"$lint_log" 2>&1 &
    lint=$!
fi

# ctest_counted NAME PRESET [ARGS...]: its tests, counted from ctest's own summary line.
ctest_counted() {
    local name=$1 status=0 summary
    shift
    ctest --preset "$@" -j "$jobs" | tee "$ctest_log" || status=$?
    summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -n 1)
    if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
        # A test that did not run is not in the count, but the step failed all the same.
        ((status == 0)) || step_failed "$name" $((BASH_REMATCH[1] > 0 ? BASH_REMATCH[1] : 1))
    elif ((status != 0)); then
        step_failed "$name"
    fi
}

echo "== tests: debug (unit, end-to-end and the page in a browser)"
if needs "tests: debug" debug; then
    # Without this build's page the browser tests would open an older one.
    if [[ -n ${built[web]:-} ]]; then
        ctest_counted "tests: debug" debug
    else
        unrun_steps+=("tests: the page in a browser (its build web failed)")
        ctest_counted "tests: debug" debug -LE web
    fi
fi
echo "== tests: asan (unit)"
if needs "tests: asan" asan; then
    ctest_counted "tests: asan" asan
fi
echo "== fuzz targets: a short run of each on its seeds"
if needs "fuzz targets" fuzz; then
    status=0
    scripts/fuzz.sh --smoke | tee "$ctest_log" || status=$?
    passed=$((passed + $(grep -c '^fuzz_.*: Done' "$ctest_log" || true)))
    ((status == 0)) || step_failed "fuzz targets"
fi
echo "== package: the release build's .deb under lintian"
if needs "package" release; then
    if bash tests/install/package.sh build/release; then
        passed=$((passed + 1))
    else
        step_failed "package"
    fi
fi
if [[ -n $lint ]]; then
    echo "== lint: clang-format, node --check and clang-tidy"
    status=0
    wait "$lint" || status=$?
    cat "$lint_log"
    # The checks run in this order, each only once the one before it is clean.
    checks=(clang-format "node --check" clang-tidy)
    for ((k = 0; k < ${#checks[@]}; k++)); do
        if ((status == 0)) || grep -qxF "== ${checks[k + 1]:-none}" "$lint_log"; then
            passed=$((passed + 1))
        else
            step_failed "lint: ${checks[k]}"
            for after in "${checks[@]:k+1}"; do
                unrun_steps+=("lint: $after (after ${checks[k]} failed)")
            done
            break
        fi
    done
    lint=""
fi
tally
exit $((failed > 0 || ${#unrun_steps[@]} > 0))
