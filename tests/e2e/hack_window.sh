#!/usr/bin/env bash
# tessaline-hack draws the show into the window it is given (-window-id, or
# XSCREENSAVER_WINDOW) and nowhere else: a 400 x 300 window as xscreensaver's
# preview shows pictures while the screen around it keeps the desktop's
# colour; it grabs nothing and shows no prompt, whatever the protection
# says; it follows the window to 1 x 1 and to 8,000 x 8,000 pixels without
# spinning; SIGTERM ends it at once; a window destroyed under it ends it
# cleanly, and one that does not exist is refused with a message.
. "$(dirname "$0")/locklib.sh"
hack=${E2E_HACK:?E2E_HACK names tessaline-hack}
lock_setup Speed=8
host_colour=2468AC

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

"$lock_probe" host-window 100 100 400 300 "$host_colour" >"$e2e_work/host" &
host=$!
for _ in $(seq 50); do [ -s "$e2e_work/host" ] && break; sleep 0.1; done
window=$(head -n1 "$e2e_work/host")
[ -n "$window" ] || e2e_fail "no window for the hack"

"$hack" -window-id "$window" 2>"$e2e_work/stderr" &
e2e_pid=$!
# The host's colour goes from its middle: a wipe and a picture there.
for _ in $(seq 100); do
  [ "$(lock_x pixel 300 250)" != "#$host_colour" ] && break
  sleep 0.1
done
[ "$(lock_x pixel 300 250)" != "#$host_colour" ] || e2e_fail "the hack drew nothing into its window"
[ "$(lock_x count "$lock_desktop" 0 0 "$e2e_width" 100)" -eq $((e2e_width * 100)) ] ||
  e2e_fail "the hack drew outside its window"
[ "$(lock_x try-grab)" = grabbed ] || e2e_fail "the hack holds the keyboard"
xdotool mousemove 10 10 sleep 0.2 mousemove 300 300 key x
sleep 1
e2e_alive || e2e_fail "input ended the hack; that is its host's to decide"
[ "$(e2e_windows | wc -l)" -eq 0 ] || e2e_fail "the hack showed a window of its own (a prompt?)"

for size in "1 1" "8000 8000" "400 300"; do
  # shellcheck disable=SC2086
  lock_x resize-window "$window" $size
  sleep 1.5
  e2e_alive || { e2e_wait_exit 1; e2e_fail "the window of $size ended the hack with $e2e_code"; }
  before=$(ticks "$e2e_pid")
  sleep 2
  used=$(( $(ticks "$e2e_pid") - before ))
  [ "$used" -lt 150 ] || e2e_fail "at $size the hack spins: $used ticks in 2 s"
done

started=$(date +%s%3N)
kill -TERM "$e2e_pid"
e2e_wait_exit 5
took=$(( $(date +%s%3N) - started ))
[ "$e2e_code" = 0 ] || e2e_fail "SIGTERM ended the hack with $e2e_code"
[ "$took" -lt 1000 ] || e2e_fail "SIGTERM took $took ms to end the hack"

# Its window destroyed under it; then a window that does not exist.
XSCREENSAVER_WINDOW=$window "$hack" 2>"$e2e_work/stderr" &
e2e_pid=$!
sleep 1
lock_x destroy-window "$window"
e2e_wait_exit 5
[ "$e2e_code" = 0 ] || e2e_fail "its window destroyed, the hack ended with $e2e_code"
kill "$host" 2>/dev/null
"$hack" -window-id 0x7fff0001 2>"$e2e_work/stderr" && e2e_fail "a window that does not exist was taken"
grep -q "gibt es nicht" "$e2e_work/stderr" || e2e_fail "the refusal did not say why: $(cat "$e2e_work/stderr")"
echo "ok: drew inside its window only, grabbed nothing, followed its size, ended at SIGTERM in $took ms"
