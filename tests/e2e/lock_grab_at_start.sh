#!/usr/bin/env bash
# Grab first, show after. While another program holds the keyboard, the
# saver tries for about a second, then ends with its message and exit code
# 3, and never maps a window. A grab held only for a moment delays the lock
# but does not stop it.
. "$(dirname "$0")/locklib.sh"
lock_setup

lock_x hold-grab 4000 >"$e2e_work/hold" &
holder=$!
for _ in $(seq 100); do grep -q held "$e2e_work/hold" && break; sleep 0.05; done
grep -q held "$e2e_work/hold" || e2e_fail "the probe could not grab the keyboard"
started=$(date +%s%3N)
e2e_start /s
e2e_wait_exit 10
took=$(($(date +%s%3N) - started))
[ "$e2e_code" = 3 ] || e2e_fail "with the keyboard held elsewhere the saver gave $e2e_code, not exit code 3"
grep -q "Bildschirm lässt sich nicht sperren" "$e2e_work/stderr" || e2e_fail "the saver did not say why it ended"
[ "$took" -ge 900 ] && [ "$took" -le 3000 ] || e2e_fail "the saver gave up after $took ms, not after about 1 s"
wait $holder
grep -qx "maps 0" "$e2e_work/hold" || e2e_fail "a window was shown although the lock could not hold: $(tail -n1 "$e2e_work/hold")"

# Held for 300 ms only: the saver waits for it and locks.
lock_x hold-grab 300 >"$e2e_work/hold" &
holder=$!
for _ in $(seq 100); do grep -q held "$e2e_work/hold" && break; sleep 0.05; done
lock_start
wait $holder
lock_holds "after a grab held for a moment"
grep -q "neuer Versuch" "$e2e_work/stderr" || e2e_fail "the saver did not meet the held grab"
lock_unlock "after a grab held for a moment"
echo "ok: no lock without the grab ($took ms, exit 3); a grab held for a moment only delays it"
