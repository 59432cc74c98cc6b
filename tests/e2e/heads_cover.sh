#!/usr/bin/env bash
# monitors: 1024x768,800x600
# Every monitor is covered: the primary by the lock, the smaller second one
# by a window that shows the same picture scaled down to fit, from the
# start and while monitors come and go (each covered or dropped within
# about 1 s); keys typed with the pointer on the second one reach the
# prompt.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600
second=2468AC
lock_x paint-root "$lock_desktop" "$second"

e2e_start /s
e2e_window >/dev/null
took=$(lock_x wait-lock-windows 2000) || e2e_fail "at the start the lock windows are not on the monitors: $took"
lock_x wait-covered "$second" 300 >/dev/null || e2e_fail "at the start the second monitor shows its desktop"
lock_wait_picture
lock_holds "with two monitors"
[ "$(lock_x pixel 1424 300)" != "#000000" ] || e2e_fail "no picture in the middle of the second monitor"
[ "$(lock_x pixel 1025 1)" = "#000000" ] || e2e_fail "the second monitor is not black around the picture"
matches=$(lock_x mirror-matches)
[ "$matches" -ge 390 ] || e2e_fail "the second monitor shows the primary's picture at only $matches of 400 points"

# A third monitor comes, the second goes.
xrandr --addmode DUMMY2 640x480 2>/dev/null
xrandr --output DUMMY2 --mode 640x480 --pos 1824x0 || e2e_fail "xrandr could not add a monitor"
added=$(lock_x wait-lock-windows 1500) || e2e_fail "an added monitor: $added"
lock_x wait-covered "$lock_desktop,$second" 500 >/dev/null || e2e_fail "the added monitor shows the desktop"
xrandr --output DUMMY1 --off || e2e_fail "xrandr could not remove a monitor"
removed=$(lock_x wait-lock-windows 1500) || e2e_fail "a removed monitor: $removed"
lock_holds "after monitors came and went"
[ "$(lock_x mirror-matches)" -ge 390 ] || e2e_fail "the added monitor does not show the primary's picture"

# With the pointer on the third monitor, keys go to the prompt, which both
# monitors show.
xdotool mousemove 2100 200
sleep 0.3
xdotool key BackSpace
for _ in $(seq 25); do
  caption=$(lock_x count 000080 0 0 1024 768)
  [ "$caption" -gt 200 ] && break
  sleep 0.2
done
[ "$caption" -gt 200 ] || e2e_fail "a key with the pointer on another monitor opened no prompt"
sleep 0.5
[ "$(lock_x mirror-matches)" -ge 390 ] || e2e_fail "the other monitor does not show the prompt"
xdotool type --delay 40 geheim
xdotool key Return
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "the password typed with the pointer on another monitor gave $e2e_code, not exit code 0"
echo "ok: both monitors covered at the start ($took ms); added in $added ms, removed in $removed ms; the prompt took the keys"
