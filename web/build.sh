#!/bin/sh
# Builds the page and the engine's WebAssembly module into web/dist with
# Debian's emscripten (web/CMakeLists.txt), installing emscripten and the
# JavaScript parser its optimiser needs (node-acorn) when they are missing:
# as root with apt-get, else through sudo when it needs no password; elsewhere
# it prints the install line and stops. Serve web/dist from any static server.
set -eu
cd "$(dirname "$0")/.."

missing=""
command -v emcmake >/dev/null 2>&1 || missing="$missing emscripten"
[ -e /usr/share/nodejs/acorn ] || missing="$missing node-acorn"
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        as_root="sudo"
    else
        echo "missing packages; install them with:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        exit 1
    fi
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    $as_root apt-get update -qq
    # shellcheck disable=SC2086
    $as_root apt-get install -y -qq $missing
fi

# The optimiser runs on node and finds Debian's JavaScript packages here, whichever node is first on PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web -j2
echo "the page: web/dist/index.html"
