#!/usr/bin/env bash
# The signals a user can send that would end a program do not open the lock:
# SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM and SIGQUIT to the lock (the
# process started as "tessaline /s") or to the process that draws it leave
# the screen covered and held; SIGPIPE comes by itself when standard error is
# a pipe whose reader is gone. SIGTERM ends the lock, but not with 0: with
# 143, as a signal's end is told.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600
# Standard error into a pipe whose reader goes away.
exec {pipe}> >(head -c 1 >/dev/null)
e2e_pictures
"$e2e_tessaline" /s 2>&$pipe &
e2e_pid=$!
exec {pipe}>&-
e2e_window >/dev/null
lock_wait_picture

for signal in HUP USR1 USR2 PIPE ALRM QUIT; do
  for target in "$e2e_pid" "$(pgrep -P "$e2e_pid" | head -n1)"; do
    kill -"$signal" "$target" 2>/dev/null
    sleep 0.3
    lock_holds "after SIG$signal"
  done
done
# Made-up events make the lock print X errors into the dead pipe.
lock_x attack configure 10 10 "$lock_desktop" >/dev/null
sleep 0.5
lock_holds "after writing into a dead pipe"

kill -TERM "$e2e_pid"
e2e_wait_exit 10
[ "$e2e_code" = 143 ] || e2e_fail "SIGTERM ended the lock with $e2e_code, not 143"
echo "ok: six signals to the lock and to its drawing process left it locked; SIGTERM ended it with 143"
