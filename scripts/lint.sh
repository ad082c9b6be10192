#!/usr/bin/env bash
# The checks CI adds to the tests: formatting as .clang-format says, the syntax of the pages'
# scripts, and clang-tidy's .clang-tidy checks over the program's sources, with the debug
# build's compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
selva_install_deps clang-format clang-tidy
jobs=$(nproc)

echo "== clang-format"
git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

echo "== node --check"
# No compiler reads the pages' scripts: without this a slip in one shows only in a browser.
# Node.js comes with npm, which selva_install_deps always installs.
git ls-files '*.js' | xargs -n 1 node --check

echo "== clang-tidy"
[[ -f build/debug/compile_commands.json ]] || { echo "build the debug preset first" >&2; exit 1; }
# clang-tidy counts the warnings it suppresses in system headers; only findings matter.
# The web page's own files are compiled by emscripten alone: the web build has their commands,
# but not the path of emscripten's own headers, which only the page's bindings include.
web_only=(src/web/web_*.cpp src/web/kept_restore.cpp src/app/web_main.cpp src/app/page_presets.cpp)
git ls-files 'src/*.cpp' ':!:src/web/page.cpp' "${web_only[@]/#/:!:}" |
    xargs -P "$jobs" -n 4 clang-tidy -p build/debug --quiet \
    2> >(grep -v 'warnings generated' >&2)
if [[ -f build/web/compile_commands.json ]]; then
    printf '%s\n' "${web_only[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p build/web --quiet \
        2> >(grep -v 'warnings generated' >&2)
fi
