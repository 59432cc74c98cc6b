#!/usr/bin/env bash
# screen: 1600x1200x24
# The lock covers the whole screen after every change of its size: twenty
# changes through RandR, each covered within 1 s by the one lock window.
# (Xvfb changes only among its configured sizes: it starts at its largest,
# and the others are added as modes of its one output.)
. "$(dirname "$0")/locklib.sh"
sizes=(1024x768 800x600 1600x1200 1280x1024 640x480)
output=$(xrandr --query | awk '$2 == "connected" {print $1; exit}')
[ -n "$output" ] || e2e_fail "xrandr shows no output"
for size in "${sizes[@]}"; do
  w=${size%x*} h=${size#*x}
  xrandr --newmode "$size" 0 "$w" 0 0 0 "$h" 0 0 0 2>/dev/null
  xrandr --addmode "$output" "$size" 2>/dev/null
done
xrandr --output "$output" --mode 1024x768 || e2e_fail "Xvfb did not take 1024x768"
lock_setup Speed=3600
lock_start

slowest=0
for i in $(seq 20); do
  size=${sizes[$((i % ${#sizes[@]}))]}
  xrandr --output "$output" --mode "$size" || e2e_fail "change $i: Xvfb did not take $size"
  took=$(lock_x wait-covered "$lock_desktop" 1000) || e2e_fail "change $i to $size: the screen was not covered within 1 s"
  [ "$took" -gt "$slowest" ] && slowest=$took
  [ "$(lock_x lock-windows)" = 1 ] || e2e_fail "change $i to $size: $(lock_x lock-windows) lock windows, not 1"
  read -r x y w h < <(e2e_geometry "$(e2e_window)")
  [ "$x $y ${w}x$h" = "0 0 $size" ] || e2e_fail "change $i: the lock is at $x,$y size ${w}x$h on a $size screen"
done
lock_holds "after 20 changes of the screen's size"
lock_unlock "after 20 changes of the screen's size"
echo "ok: 20 changes of the screen's size, each covered within $slowest ms"
