# Installs, with apt-get, the Debian packages that building and running the program need, and
# those given as arguments, that this machine lacks. Sourced by run.sh and test.sh. The report
# page's charting libraries come from the npm registry: the configure runs npm ci when they are
# missing or stale (cmake/report_page.cmake).
selva_install_deps() {
    local packages=(g++ cmake ninja-build pkg-config libncurses-dev libcli11-dev
        libtomlplusplus-dev "$@")
    local missing=()
    local p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    # Another build of Node.js may bring its own npm, which Debian's package would clash with.
    command -v npm >/dev/null || missing+=(npm)
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
}
