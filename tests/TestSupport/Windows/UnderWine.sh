# Sourced by the scripts that test a Windows program under Wine (whose prefix and DLL path the caller
# sets) against the demo service of a Linux build:
#   work          a folder of the script's own, gone with it, as are the processes in pids;
#   fail TEXT     ends the script with TEXT, after the function on_failure where the script has one;
#   wait_until SECONDS DESCRIPTION COMMAND...
#                 runs COMMAND every 0.1 s until it succeeds, and fails with DESCRIPTION after SECONDS;
#   start_demo_service HOST_BUILD [OPTION...]
#                 the demo service of HOST_BUILD with OPTIONs, on a free port (demo_port), and both clients'
#                 variables for it: its host, its CA (asked for at run time), and a data folder of the
#                 Linux client's.
# The function before_exit, where the script has one, runs as the script ends.
# shellcheck shell=bash
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
pids=()

end_script() {
    if declare -F before_exit >/dev/null; then
        before_exit
    fi
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap end_script EXIT

fail() {
    echo "FAILED: $*" >&2
    if declare -F on_failure >/dev/null; then
        on_failure
    fi
    exit 1
}

wait_until() {
    local limit=$1 what=$2
    shift 2
    local _
    for _ in $(seq $((limit * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$what (not within $limit s)"
}

start_demo_service() {
    local host_build=$1
    shift
    "$host_build/tools/brumo-demo/brumo-demo" --port 0 --state "$work/brumo" "$@" >"$work/brumo.out" 2>&1 &
    pids+=($!)
    wait_until 30 "the demo service did not start: $(cat "$work/brumo.out")" grep -q '^brumo-demo listening' "$work/brumo.out"
    demo_port=$(sed -n 's/^brumo-demo listening on https:\/\/localhost:\([0-9]*\).*/\1/p' "$work/brumo.out")
    export ZBERNIK_BRUMO_SK_HOST=localhost:$demo_port ZBERNIK_BRUMO_CZ_HOST=localhost:$demo_port
    export ZBERNIK_EXTRA_CA_FILE=$work/brumo/ca.pem XDG_DATA_HOME=$work/linux-data
}
