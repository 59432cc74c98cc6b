#!/usr/bin/env bash
# "/s" covers the whole screen with one window, shows no pointer, and once
# its first wipe has run the screen around the picture is black.
. "$(dirname "$0")/lib.sh"
e2e_pictures

# Xvfb's root starts black; paint it so that black means the saver drew it.
e2e_desktop 4080C0
e2e_wait_colour '#4080C0' 5 0,0 || e2e_fail "the root window did not take its colour"

xdotool mousemove $((e2e_width / 3)) $((e2e_height / 3))
e2e_start /s
window=$(e2e_window)
read -r x y w h < <(e2e_geometry "$window")
[ "$x $y $w $h" = "0 0 $e2e_width $e2e_height" ] ||
  e2e_fail "the saver's window is at $x,$y size ${w}x$h, not over the whole ${e2e_width}x$e2e_height screen"
[ "$(e2e_pointer)" = invisible ] || e2e_fail "the pointer shows over the saver"

right=$((e2e_width - 1)) bottom=$((e2e_height - 1))
e2e_wait_colour '#000000' 30 0,0 "$right,0" "0,$bottom" "$right,$bottom" "$((e2e_width / 2)),0" "0,$((e2e_height / 2))" ||
  e2e_fail "the screen's edges did not turn black (0,0 shows $(e2e_pixel 0 0))"
e2e_alive || e2e_fail "the saver ended by itself"
[ "$(e2e_pointer)" = invisible ] || e2e_fail "the pointer shows over the saver after the first wipe"

# The session asks it to end: it ends as after a wake-up.
kill -TERM "$e2e_pid"
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "SIGTERM ended the saver with $e2e_code, not 0"
echo "ok: the saver covered the screen and ended at SIGTERM"
