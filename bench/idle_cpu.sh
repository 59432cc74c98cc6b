#!/usr/bin/env bash
# How much CPU the saver takes while it waits: starts "tessaline /s" in an
# Xvfb of its own, lets it show its first picture, then samples the
# process's user and system time from /proc over at least 30 s and prints
# the share of one core. The goal is below 0.2 %: the message loop sleeps
# in the backend until the next timer or input, never in slices.
#
#   bench/idle_cpu.sh [BUILD_DIR [SECONDS]]
#
# BUILD_DIR (default build/) holds tessaline and samples/. The picture
# interval is an hour, so that only waiting is measured; SPEED=10 measures
# the picture rounds too. Exit code 1 when the share is above the goal.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
seconds=${2:-30}
speed=${SPEED:-3600}
settle=${SETTLE:-5}
goal=0.2

if [ "$seconds" -lt 30 ]; then
  echo "idle_cpu: sample for at least 30 s" >&2
  exit 2
fi
if [ -z "${IDLE_CPU_IN_XVFB:-}" ]; then
  exec env IDLE_CPU_IN_XVFB=1 SPEED="$speed" SETTLE="$settle" "$here/../tests/e2e/with-xvfb" "$0" "$build" "$seconds"
fi

program=$build/tessaline
[ -x "$program" ] || { echo "idle_cpu: no program at $program" >&2; exit 2; }
pictures=$(mktemp -d "${TMPDIR:-/tmp}/idle-cpu.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$pictures"' EXIT
for picture in "$build"/samples/*.BMP; do
  [ -f "$picture" ] && cp "$picture" "$pictures/" && break
done
ls "$pictures"/*.BMP >/dev/null 2>&1 || { echo "idle_cpu: no sample pictures in $build/samples" >&2; exit 2; }
printf '[Drives]\nC=%s\n' "$pictures" >"$TESSALINE_WINDIR/platform.ini"
printf '[ScreenSaver.Tessaline]\nSpeed=%s\n' "$speed" >"$TESSALINE_WINDIR/control.ini"

"$program" /s 2>"$pictures/stderr" &
pid=$!
sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle_cpu: the saver ended before the measurement:" >&2
  cat "$pictures/stderr" >&2
  exit 2
fi

# utime and stime, in clock ticks: fields 14 and 15, counted after the
# command name, which may hold blanks.
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'; }
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)

awk -v t="$((end_ticks - start_ticks))" -v hz="$(getconf CLK_TCK)" -v ns="$((end_ns - start_ns))" \
    -v goal="$goal" -v speed="$speed" '
  BEGIN {
    wall = ns / 1e9
    share = 100 * (t / hz) / wall
    printf "idle CPU: %.3f %% of one core (%d ticks of 1/%d s in %.1f s; picture interval %d s; goal < %s %%)\n",
           share, t, hz, wall, speed, goal
    exit share < goal ? 0 : 1
  }'
