#!/usr/bin/env bash
# `cmake --install` into a prefix of its own puts every file in its place
# and gives a program that runs from there as the desktop starts it (see
# installlib.sh).
#
#   install_test.sh CMAKE BUILD_DIR        (under with-xvfb)
cmake=${1:?cmake}
build=${2:?the build directory}
# lib.sh's own arguments; the program it is given is not the one tested.
set -- "$build/tessaline" "$build/samples" -
. "$(dirname "$0")/installlib.sh"

prefix=$e2e_work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$e2e_work/install.log" 2>&1 ||
  { cat "$e2e_work/install.log" >&2; e2e_fail "cmake --install failed"; }
installed_files "$prefix" "$(ls "$build"/samples/*.BMP | wc -l)"
installed_runs "$prefix"
echo "ok: installed to $prefix; the saver showed a sample, the help viewer opened"
