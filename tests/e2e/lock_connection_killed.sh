#!/usr/bin/env bash
# A client that ends the lock's connection to the X server (XKillClient, as
# xkill does) does not open it with exit code 0: the lock says why and ends
# with 3, as when the display goes away.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600
lock_start
lock_x attack kill "$lock_desktop" >/dev/null || e2e_fail "the probe failed"
e2e_wait_exit 10
[ "$e2e_code" = 3 ] || e2e_fail "the killed connection ended the lock with $e2e_code, not 3"
grep -q "Verbindung zum X-Server" "$e2e_work/stderr" || e2e_fail "the lock did not say why it ended"
echo "ok: a killed connection ends the lock with 3"
