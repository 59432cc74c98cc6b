#!/usr/bin/env bash
# The first movement only sets the anchor; the cursor 2 pixels from it does
# not wake the saver, 4 pixels (2 right, 2 down) do, and it ends with 0.
. "$(dirname "$0")/lib.sh"
e2e_pictures

x0=$((e2e_width / 2)) y0=$((e2e_height / 2))
xdotool mousemove $x0 $y0
e2e_start /s
e2e_window >/dev/null
sleep 1

# Showing the window under the pointer may count as its first movement
# (with the anchor at x0,y0), or this one is (anchor one to the right):
# the steps below mean the same either way.
xdotool mousemove $((x0 + 1)) $y0
sleep 0.5
e2e_alive || e2e_fail "the first movement woke the saver"
xdotool mousemove $((x0 + 3)) $y0
sleep 1
e2e_alive || e2e_fail "2 pixels from the anchor woke the saver"

xdotool mousemove $((x0 + 3)) $((y0 + 2))
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "4 pixels from the anchor: the saver gave $e2e_code, not exit code 0"
echo "ok: 2 pixels kept the saver, 4 woke it"
