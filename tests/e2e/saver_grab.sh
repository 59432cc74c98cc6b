#!/usr/bin/env bash
# While the saver runs, no other program gets keys or clicks, even when it
# takes the keyboard focus; the saver gets them and wakes.
. "$(dirname "$0")/lib.sh"
e2e_pictures
command -v xev >/dev/null || e2e_fail "xev (x11-utils) is not installed"

# The other program: xev reports every key and button that reaches it.
xev -geometry 200x200+20+20 -name other -event keyboard -event button >"$e2e_work/xev.log" &
xev_pid=$!
trap 'kill $xev_pid 2>/dev/null; e2e_cleanup' EXIT
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^other$' | head -n1)
[ -n "$other" ] || e2e_fail "xev's window did not appear"

for input in "key b" "click 1"; do
  : >"$e2e_work/xev.log"
  # The pointer over the other program's window, where a click would go.
  xdotool mousemove 100 100
  e2e_start /s
  e2e_window >/dev/null
  sleep 1
  xdotool windowfocus "$other"
  sleep 0.5
  xdotool $input
  e2e_wait_exit 10
  sleep 0.3
  grep -q -E "KeyPress|ButtonPress" "$e2e_work/xev.log" &&
    e2e_fail "the other program received \"$input\" while the saver ran"
  [ "$e2e_code" = 0 ] || e2e_fail "\"$input\" did not reach the saver: it gave $e2e_code, not exit code 0"
done

# The probe itself works: with the saver gone, the other program gets both.
xdotool windowfocus "$other"
xdotool key c click 1
sleep 0.5
grep -q KeyPress "$e2e_work/xev.log" && grep -q ButtonPress "$e2e_work/xev.log" ||
  e2e_fail "xev saw no key or click even after the saver had ended"
echo "ok: input went to the saver only"
