#!/usr/bin/env bash
# The checks CI adds to the tests: formatting as .clang-format says, and clang-tidy's
# .clang-tidy checks over the program's sources, with the debug build's compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
selva_install_deps clang-format clang-tidy
jobs=$(nproc)

echo "== clang-format"
git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

echo "== clang-tidy"
[[ -f build/debug/compile_commands.json ]] || { echo "build the debug preset first" >&2; exit 1; }
# clang-tidy counts the warnings it suppresses in system headers; only findings matter.
# The web page's own files are compiled by emscripten alone, so the debug build has no commands
# for them.
git ls-files 'src/*.cpp' ':!:src/web/page.cpp' ':!:src/web/web_*.cpp' ':!:src/app/web_main.cpp' |
    xargs -P "$jobs" -n 4 clang-tidy -p build/debug --quiet \
    2> >(grep -v 'warnings generated' >&2)
