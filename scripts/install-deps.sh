#!/bin/sh
# Installs the Debian packages that the build and the tests need and that are
# missing: sudoku-tool's libraries (CLI11, ncurses), the bindings' (pybind11,
# pkg-config) and the programs the tool's tests drive (tmux, an XML checker).
# As root it runs apt-get; as another user it uses sudo when sudo works without
# a password; elsewhere it prints the one install line and stops with status 1.
# With nothing missing it does nothing. The printed-sheet test's browser is left
# to .ci/run.
set -eu

missing=""
need_file() { [ -e "$1" ] || missing="$missing $2"; }
need_command() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need_file /usr/include/CLI/CLI.hpp libcli11-dev
need_file /usr/include/ncurses.h libncurses-dev
need_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
need_command tmux tmux
need_command xmllint libxml2-utils
# The bindings: pybind11 and pkg-config; Python's headers where python3 is Debian's.
need_file /usr/lib/cmake/pybind11/pybind11Config.cmake pybind11-dev
need_command pkg-config pkg-config
if [ "$(command -v python3)" = /usr/bin/python3 ]; then
    python3 -c 'import sysconfig; import os.path as p; exit(not p.exists(p.join(sysconfig.get_paths()["include"], "Python.h")))' ||
        missing="$missing python3-dev"
fi
need_file /usr/include/libxml2/libxml/parser.h libxml2-dev

[ -z "$missing" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "missing:$missing (Debian package names); install them and run again" >&2
    exit 1
fi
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
