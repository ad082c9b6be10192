#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts Selvagorium in the current
# directory (where it keeps param.dat and output.dat).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scripts/install-deps.sh"
selva_install_deps
cmake -S "$here" --preset release >/dev/null
cmake --build "$here/build/release" --target selvagorium presets
exec "$here/build/release/src/app/selvagorium" "$@"
