#!/usr/bin/env bash
# monitors: 1024x768,1280x1024
# The pointer on another monitor counts as standing at the same place of
# the primary's picture, which a larger monitor shows unscaled in its
# middle: moving from the primary to the same place there does not wake
# the saver, moving on by more than 3 pixels does. A click on it wakes it.
# (Without protection, so that a wake-up ends the saver.)
. "$(dirname "$0")/locklib.sh"
e2e_pictures
printf '[ScreenSaver.Tessaline]\nSpeed=3600\n' >"$TESSALINE_WINDIR/control.ini"

# The second monitor at 1024,0 shows the 1024x768 picture at 128,128 of it.
place() { echo $((1024 + 128 + $1)) $((128 + $2)); }
for input in move click; do
  xdotool mousemove 512 384
  e2e_start /s
  e2e_window >/dev/null
  lock_x wait-lock-windows 2000 >/dev/null || e2e_fail "the lock windows are not on the monitors"
  sleep 1
  xdotool mousemove 513 384
  sleep 0.3
  xdotool mousemove $(place 514 385)
  sleep 0.5
  e2e_alive || e2e_fail "moving to the same place of the other monitor woke the saver"
  if [ $input = move ]; then
    xdotool mousemove $(place 514 393)
  else
    xdotool click 1
  fi
  e2e_wait_exit 10
  [ "$e2e_code" = 0 ] || e2e_fail "a $input on the other monitor: the saver gave $e2e_code, not exit code 0"
done
echo "ok: the other monitor's pointer counts on the primary's picture"
