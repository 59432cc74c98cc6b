#!/usr/bin/env bash
# Without protection no lock is needed: while another program holds the
# keyboard the saver still covers the screen and runs, tries the grab again
# until it has it, and wakes on whatever input it gets.
. "$(dirname "$0")/locklib.sh"
e2e_pictures
e2e_desktop "$lock_desktop"

lock_x hold-grab 3000 >"$e2e_work/hold" &
holder=$!
for _ in $(seq 100); do grep -q held "$e2e_work/hold" && break; sleep 0.05; done
grep -q held "$e2e_work/hold" || e2e_fail "the probe could not grab the keyboard"
e2e_start /s
e2e_window >/dev/null
covered=$(lock_x wait-covered "$lock_desktop" 5000) || e2e_fail "with the keyboard held elsewhere the saver did not cover the screen"
e2e_alive || e2e_fail "with the keyboard held elsewhere the unprotected saver ended"
wait $holder
# Once the other program lets go, the saver takes the grab at its next check.
for _ in $(seq 40); do [ "$(lock_x try-grab)" = refused ] && break; sleep 0.1; done
[ "$(lock_x try-grab)" = refused ] || e2e_fail "the saver did not take the keyboard once it was free"
xdotool key x
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "a key ended the saver with $e2e_code, not 0"
echo "ok: covered in $covered ms while the keyboard was held elsewhere; grabbed once free; a key ended it"
