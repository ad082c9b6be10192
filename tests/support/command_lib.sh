# Shared by the shell tests of the command line: the program, a scratch directory as the
# current one, and the tally of checks. Source it with the program as $1.
set -u
bin=$(realpath "${1:?usage: script SELVAGORIUM}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}

finish() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
}

# run_check NAME EXPECTED_STATUS PATTERN -- COMMAND...: runs the command; the pattern is an
# extended regular expression that its stderr or stdout must match, if not empty.
run_check() {
    local name=$1 want=$2 pattern=$3
    shift 4
    "$@" >out.txt 2>err.txt
    local got=$?
    if [[ $got -eq $want ]] && { [[ -z $pattern ]] || grep -Eq -- "$pattern" err.txt out.txt; }; then
        pass
    else
        fail "$name: status $got (wanted $want, output matching /$pattern/); stdout/stderr:"
        cat out.txt err.txt
    fi
}

# check NAME EXPECTED_STATUS PATTERN -- ARGS...: run_check on the program.
check() {
    local name=$1 want=$2 pattern=$3
    shift 4
    run_check "$name" "$want" "$pattern" -- "$bin" "$@"
}
