#!/usr/bin/env bash
# wm: none
# In a Wayland session an X grab keeps out X programs only: a protected
# "/s" refuses with exit code 3 and says why, whether the session is told by
# WAYLAND_DISPLAY or by XDG_SESSION_TYPE; without protection the saver runs
# through XWayland as anywhere else.
. "$(dirname "$0")/locklib.sh"
lock_setup
for session in "WAYLAND_DISPLAY=wayland-0" "XDG_SESSION_TYPE=wayland"; do
  env "$session" "$e2e_tessaline" /s 2>"$e2e_work/stderr" &
  e2e_pid=$!
  e2e_wait_exit 10
  [ "$e2e_code" = 3 ] || e2e_fail "with $session a protected /s gave $e2e_code, not 3"
  grep -q "Wayland" "$e2e_work/stderr" || e2e_fail "with $session the refusal did not say why: $(cat "$e2e_work/stderr")"
done

printf '[ScreenSaver.Tessaline]\r\nPWProtected=0\r\nPath=C:\\\r\n' >"$TESSALINE_WINDIR/control.ini"
env WAYLAND_DISPLAY=wayland-0 "$e2e_tessaline" /s 2>"$e2e_work/stderr" &
e2e_pid=$!
e2e_window >/dev/null
sleep 1
e2e_alive || e2e_fail "without protection the saver did not run in a Wayland session"
xdotool key x
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "without protection a key ended the saver with $e2e_code, not 0"
echo "ok: a protected /s refuses under Wayland with 3; without protection it runs"
