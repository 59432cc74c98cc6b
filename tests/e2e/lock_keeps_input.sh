#!/usr/bin/env bash
# Keys and clicks meant for another program never reach it while the lock
# shows, even when that program takes the focus; Alt+Tab, the Super key and
# Ctrl+Alt+F1 leave the lock in front and locked; and when the grab is
# broken (the X server's XF86Ungrab, Ctrl+Alt+KP_Divide with the grab
# breaking actions on) the lock takes it again at once.
. "$(dirname "$0")/locklib.sh"
command -v xev >/dev/null || e2e_fail "xev (x11-utils) is not installed"
command -v setxkbmap >/dev/null || e2e_fail "setxkbmap (x11-xkb-utils) is not installed"
lock_setup Speed=3600

# The other program: xev reports every key and button that reaches it.
xev -geometry 200x200+20+20 -name other -event keyboard -event button >"$e2e_work/xev.log" &
xev_pid=$!
trap 'kill $xev_pid 2>/dev/null; e2e_cleanup' EXIT
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^other$' | head -n1)
[ -n "$other" ] || e2e_fail "xev's window did not appear"

xdotool mousemove 100 100
lock_start
: >"$e2e_work/xev.log"

# Focus taken by the other program, then keys and a click over its window.
xdotool windowfocus "$other"
sleep 0.3
xdotool type --delay 30 secret
xdotool click 1
sleep 0.5
! grep -q -E "KeyPress|ButtonPress" "$e2e_work/xev.log" || e2e_fail "keys or a click reached the other program"
lock_holds "after the other program took the focus"

# The desktop's own switches do nothing to the lock.
for keys in alt+Tab Super_L ctrl+alt+F1; do
  xdotool key "$keys"
  sleep 0.3
  lock_holds "after $keys"
done
! grep -q -E "KeyPress|ButtonPress" "$e2e_work/xev.log" || e2e_fail "the switch keys reached the other program"

# The server breaks every grab; the lock grabs again before anyone else can.
setxkbmap -option grab:break_actions || e2e_fail "setxkbmap could not turn the grab breaking actions on"
for _ in 1 2 3; do
  xdotool key ctrl+alt+KP_Divide
  sleep 0.2
  [ "$(lock_x try-grab)" = refused ] || e2e_fail "after XF86Ungrab another program could take the keyboard"
done
xdotool type --delay 30 more
sleep 0.5
! grep -q -E "KeyPress|ButtonPress" "$e2e_work/xev.log" || e2e_fail "keys reached the other program after the grab was broken"
lock_holds "after the grab was broken"
grep -q "X-Fehler" "$e2e_work/stderr" && e2e_fail "the lock met X errors: $(grep 'X-Fehler' "$e2e_work/stderr" | head -n1)"

lock_unlock "after all that"
# The probe itself works: with the lock gone, the other program gets both.
setxkbmap -option
xdotool windowfocus "$other"
xdotool key c click 1
sleep 0.5
grep -q KeyPress "$e2e_work/xev.log" && grep -q ButtonPress "$e2e_work/xev.log" ||
  e2e_fail "xev saw no key or click even after the saver had ended"
echo "ok: nothing reached the other program; switches and a broken grab left the screen locked"
