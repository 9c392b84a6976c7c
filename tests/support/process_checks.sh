# Failing a test and waiting for its programs, for the end-to-end tests of both savers.

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits for a background process of this shell to end, at most $2 seconds, and sets
# exit_code to its exit code. Not to be called in a subshell, which could not wait for it.
wait_for_exit() {
    local pid=$1 seconds=${2:-10} tries=0
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le $((seconds * 20)) ] || fail "process $pid did not end within ${seconds}s"
        sleep 0.05
    done
    exit_code=0
    wait "$pid" || exit_code=$?
}
