#!/usr/bin/env bash
# The lock outlives the process that draws it: the process started as
# "tessaline /s" is a guard, and when the drawing process below it ends by
# SIGSEGV, SIGKILL or SIGABRT, the screen stays covered and no other client
# can take the keyboard at any moment (a probe tries again and again the
# whole time); the next key brings the prompt of a new drawing process, and
# the right password ends the lock with 0.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600
lock_start

drawer() { pgrep -P "$e2e_pid" | head -n1; }
for signal in SEGV KILL ABRT; do
  pid=$(drawer)
  [ -n "$pid" ] || e2e_fail "no drawing process below the lock"
  lock_x watch 3000 "$lock_desktop" >"$e2e_work/watch" &
  watcher=$!
  sleep 0.5
  kill -"$signal" "$pid"
  wait "$watcher"
  [ "$(cat "$e2e_work/watch")" = held ] || e2e_fail "after SIG$signal of the drawing process: $(cat "$e2e_work/watch")"
  e2e_alive || e2e_fail "the lock ended when its drawing process got SIG$signal"
  next=$(drawer)
  [ -n "$next" ] && [ "$next" != "$pid" ] || e2e_fail "no new drawing process after SIG$signal"
  lock_holds "after SIG$signal of the drawing process"
done

# The new drawing process asks at the first key, as the first one did.
sleep 1
xdotool key shift
covered=$(lock_x wait-covered "$lock_desktop" 1000) || e2e_fail "the desktop shows after the key"
lock_unlock "after the drawing process was killed three times"
echo "ok: covered and held through SIGSEGV, SIGKILL and SIGABRT of the drawing process"
