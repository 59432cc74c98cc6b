#!/usr/bin/env bash
# A configuration dialog left open does not keep the lock away: with
# "tessaline /c" running, "tessaline /s" covers and locks the screen. A
# second "/s" while that lock runs ends at once with exit code 0 and leaves
# the first one locked.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600

"$e2e_tessaline" /c 2>"$e2e_work/configure.stderr" &
configure=$!
trap 'kill $configure 2>/dev/null; e2e_cleanup' EXIT
e2e_window >/dev/null

lock_start
lock_holds "with the configuration dialog open"

started=$(date +%s%3N)
"$e2e_tessaline" /s 2>"$e2e_work/second.stderr"
second=$?
took=$(($(date +%s%3N) - started))
[ "$second" = 0 ] || e2e_fail "a second saver gave $second, not exit code 0"
[ "$took" -lt 3000 ] || e2e_fail "a second saver took $took ms to end"
lock_holds "after a second saver"

lock_unlock "with the configuration dialog open"
kill -0 "$configure" 2>/dev/null || e2e_fail "the configuration dialog ended with the lock"
echo "ok: /s locks beside an open /c; a second /s ended at once ($took ms)"
