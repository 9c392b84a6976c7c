# shellcheck shell=bash
# Shared steps of the package tests: the version as the project declares it, and packing a
# built tree with its own CPack configuration into a scratch folder.

# The version in the top-level project() call, read from the source as a person reads it.
declared_version() {
    local version
    version=$(sed -nE 's/^project\([A-Za-z_]+ VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p' \
        "$1/CMakeLists.txt")
    [ -n "$version" ] || fail "no version in the project() call of $1/CMakeLists.txt"
    echo "$version"
}

# Packs the tree $1 into the folder $2 and prints the one package made there.
pack_tree() {
    local tree=$1 into=$2 made
    cpack --config "$tree/CPackConfig.cmake" -B "$into" >"$into.log" 2>&1 ||
        fail "cpack failed: $(cat "$into.log")"
    made=$(find "$into" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \))
    if [ -z "$made" ] || [ "$(echo "$made" | wc -l)" -ne 1 ]; then
        fail "cpack made: ${made:-nothing}"
    fi
    echo "$made"
}
