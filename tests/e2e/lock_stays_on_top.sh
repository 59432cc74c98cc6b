#!/usr/bin/env bash
# Other programs' windows do not stay above the lock: a window mapped over
# it (managed or unmanaged, as a menu or another locker would be) or raised
# over it is covered again within one frame, and a lock window that another
# program unmaps comes back at once.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600
lock_start

# One frame of a 60 Hz display.
frame=17
read -r managed unmanaged raised < <(lock_x map-above)
for t in "managed window mapped:$managed" "unmanaged window mapped:$unmanaged" "window raised:$raised"; do
  [ "${t#*:}" -le $frame ] || e2e_fail "${t%:*}: it stayed above the lock for ${t#*:} ms, more than a frame"
done
lock_holds "after windows came up above it"

window=$(e2e_window)
xdotool windowunmap "$window"
covered=$(lock_x wait-covered "$lock_desktop" 1000) || e2e_fail "the lock did not come back after another program unmapped it"
[ "$covered" -le 100 ] || e2e_fail "the lock came back only $covered ms after it was unmapped"
lock_holds "after it was unmapped"
lock_unlock "after windows came up above it"
echo "ok: above the lock for $managed, $unmanaged and $raised ms; back $covered ms after an unmap"
