# shellcheck shell=bash
# What the scripts that build or serve the web page share; sourced, with $root and $jobs set.
# Emscripten's JavaScript optimizer needs Debian's acorn module, which a Node not from Debian does
# not look for where Debian keeps its Node modules.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# The tests drive Debian's Chromium; nothing fetches a browser of its own.
export PUPPETEER_SKIP_DOWNLOAD=1

# Configures and builds the WebAssembly tree in $1, all of it or the target $2; the native tree
# named in $3 is the one whose bits its tests compare with.
# shellcheck disable=SC2154 # root and jobs are the caller's
build_web_tree() {
    local tree=$1 target=${2:-all} native=${3:-}
    emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        ${native:+-DNATIVE_BUILD_DIR="$native"}
    cmake --build "$tree" -j "$jobs" --target "$target"
}
