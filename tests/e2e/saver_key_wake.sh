#!/usr/bin/env bash
# Without password protection a key ends the saver with exit code 0.
. "$(dirname "$0")/lib.sh"
e2e_pictures

e2e_start /s
e2e_window >/dev/null
sleep 1
e2e_alive || e2e_fail "the saver ended by itself"
xdotool key space
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "after a key the saver gave $e2e_code, not exit code 0"
echo "ok: a key ended the saver"
