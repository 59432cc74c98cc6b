#!/usr/bin/env bash
# Measures how long the first wipe of a saver run takes with the pace of the
# wipes on, over RUNS runs (each its own X server of WIDTHxHEIGHT), and
# keeps a picture of each wipe half-way, to tell the patterns apart. Not a
# test: it prints a table and leaves the pictures in OUT_DIR.
#
#   measure_wipes.sh BUILD_DIR OUT_DIR [RUNS] [WIDTHxHEIGHT]
#
# Lines: run, milliseconds from the start to the first black pixel, the
# wipe's duration, the picture's arrival after the start; "-" where the run
# gave up (after LIMIT seconds, default 20).
set -u
build=${1:?the build directory}
out=${2:?a directory for the pictures}
runs=${3:-20}
screen=${4:-1920x1080}
limit=${LIMIT:-20}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"

one_run() {
  local n=$1 work pid start
  work=$(mktemp -d "${TMPDIR:-/tmp}/measure-wipes.XXXXXX")
  mkdir "$work/pictures"
  cp "$build"/samples/{KARO24,STRF08,VERL04}.BMP "$work/pictures/"
  printf '[Drives]\nC=%s\n' "$work/pictures" >"$TESSALINE_WINDIR/platform.ini"
  e2e_desktop 4080C0
  "$build/tests/e2e/e2e_wipe_watch" "$limit" "$work/half.ppm" >"$work/timeline" &
  local watch=$!
  sleep 0.3
  start=$(date +%s%3N)
  "$build/tessaline" /s 2>/dev/null &
  pid=$!
  # Until the picture comes or the watch ends.
  while kill -0 $watch 2>/dev/null; do
    awk '$2 > 0 && $3 != "000000" && $3 != "4080C0" { found = 1 } END { exit !found }' "$work/timeline" && break
    sleep 0.1
  done
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  kill $watch 2>/dev/null
  wait $watch 2>/dev/null
  awk -v start="$start" -v n="$n" '
    !began && $2 > 0 { began = $1 }
    began && !shown && $3 != "000000" && $3 != "4080C0" { shown = $1; ended = last }
    { last = $1 }
    END {
      if (!began) { print n, "-", "-", "-"; exit }
      if (!shown) { print n, began - start, "-", "-"; exit }
      print n, began - start, ended - began, shown - start
    }' "$work/timeline"
  [ -f "$work/half.ppm" ] && convert "$work/half.ppm" "$out/wipe$n.png"
  rm -rf "$work"
}
export -f one_run
export build out limit

echo "run start_ms wipe_ms picture_ms"
for n in $(seq "$runs"); do
  "$here/with-xvfb" --screen "${screen}x24" bash -c "one_run $n"
  # The pattern follows the time in seconds: one run a second at most.
  sleep 1
done
