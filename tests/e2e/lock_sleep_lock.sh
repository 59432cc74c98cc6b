#!/usr/bin/env bash
# Started by xss-lock --transfer-sleep-lock, the saver holds the session's
# delay of suspend (the descriptor in XSS_SLEEP_LOCK_FD) until the lock is
# on the screen, and then lets go of it so that the machine may sleep:
# not while it still waits for another program's grab to end.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600

lock_x hold-grab 800 >"$e2e_work/hold" &
for _ in $(seq 100); do grep -q held "$e2e_work/hold" && break; sleep 0.05; done
grep -q held "$e2e_work/hold" || e2e_fail "the probe could not grab the keyboard"

# The descriptor is the writing end of a pipe: its reader sees the end of
# the pipe once every holder has closed it.
exec {sleep_lock}> >(cat >/dev/null; touch "$e2e_work/released")
XSS_SLEEP_LOCK_FD=$sleep_lock e2e_start /s
exec {sleep_lock}>&-
sleep 0.4
[ -e "$e2e_work/released" ] && e2e_fail "the saver let go of the sleep lock before it could lock"
for _ in $(seq 100); do [ -e "$e2e_work/released" ] && break; sleep 0.05; done
[ -e "$e2e_work/released" ] || e2e_fail "the saver kept the sleep lock after it had locked"
lock_wait_picture
lock_holds "after letting go of the sleep lock"
lock_unlock "after letting go of the sleep lock"
echo "ok: the sleep lock was held while the grab was refused and let go once locked"
