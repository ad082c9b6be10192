#!/usr/bin/env bash
# Installs what building and running need and is missing, builds the program (release, without
# the tests and benchmarks) and starts it in the current directory, where it keeps param.dat
# and output.dat. Build chatter goes to standard error, so `./run.sh batch ... --dump -` gives
# clean CSV. The program is build/release/src/app/selvagorium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scripts/install-deps.sh"
selva_install_deps
cmake -S "$here" --preset release -DSELVA_TESTS=OFF -DSELVA_BENCH=OFF >&2
cmake --build "$here/build/release" --target selvagorium presets >&2
exec "$here/build/release/src/app/selvagorium" "$@"
