#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and end-to-end on the debug
# build, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, a
# release build so that the benchmarks keep compiling, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
selva_install_deps libgtest-dev libbenchmark-dev tmux slurm-wlm munge parallel python3 \
    python3-pandas gnuplot-nox dpkg-dev man-db clang libclang-rt-14-dev
jobs=$(nproc)

for preset in debug asan release fuzz; do
    echo "== build: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

echo "== tests: debug (unit and end-to-end)"
ctest --preset debug -j "$jobs"
echo "== tests: asan (unit)"
ctest --preset asan -j "$jobs"
echo "== fuzz targets: a short run of each on its seeds"
scripts/fuzz.sh --smoke
