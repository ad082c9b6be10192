#!/usr/bin/env bash
# What the command line says when it refuses: every line starts with the program's name, the
# parser's own too, and a word it does not know gets the nearest ones it does.
source "$(dirname "$0")/../support/command_lib.sh"

# prefixed NAME STATUS PATTERN -- ARGS...: check, and no line of stderr lacks the prefix.
prefixed() {
    local name=$1
    check "$@"
    if [[ -s err.txt ]] && ! grep -qv '^selvagorium: ' err.txt; then
        pass
    else
        fail "$name: a line without the program's name: $(cat err.txt)"
    fi
}

prefixed "a subcommand misspelt" 2 '^selvagorium: .*bach; did you mean batch\?$' -- bach
prefixed "a subcommand's beginning" 2 'did you mean presets\?$' -- preset
prefixed "a second-level subcommand" 2 'did you mean show' -- params sho
prefixed "an option misspelt" 2 '--sed=4; did you mean --set or --seed\?$' -- batch --sed=4
prefixed "an option's beginning" 2 'did you mean --regimen-at\?$' -- batch --regimen 5
prefixed "an unknown option" 2 'not expected: --colour' -- batch --colour
prefixed "a missing argument" 2 'experiment is required' -- sweep
prefixed "a bad value" 2 'not a slice K/N' -- sweep x.toml --shard 4/3
prefixed "a bad value of the program" 2 'seed' -- --seed x
prefixed "the help named" 2 '^selvagorium: see selvagorium sweep --help$' -- sweep --bogus
prefixed "a parameter by its beginning" 1 \
    'unknown parameter "doseInterval"; did you mean doseIntervalTicks\?$' -- \
    batch --set doseInterval=5
prefixed "a parameter by a part of it" 1 \
    'unknown parameter "mutation"; did you mean mutationOdds\?$' -- params set p.dat mutation=5
prefixed "the births limit in the forms" 2 \
    '--set: birthsLimit is for batch, sweep and experiment files: the forms keep 20000 births$' \
    -- --set birthsLimit=5000
prefixed "a bad value for the forms" 2 '--set: doseCount=0: doseCount must be a whole number' -- \
    --set doseCount=0
prefixed "a name for the forms" 2 'unknown parameter "doseCont"; did you mean doseCount\?$' -- \
    --set doseCont=3
prefixed "a refused file" 1 'nothing\.dat: No such file' -- params show nothing.dat

finish
