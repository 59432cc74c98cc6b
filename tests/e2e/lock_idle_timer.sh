#!/usr/bin/env bash
# The autostart entry for the desktop's idle timer, set up as the README
# says (copied to ~/.config/autostart, its time changed with sed) and started
# as a session starts it, with the real xss-lock talking to a stand-in for
# the login manager on a bus of its own: 2 s without input start the saver,
# a key ends it; with protection on, only the password does; and a suspend
# starts it at once, and the delay of suspend ends once it has locked.
. "$(dirname "$0")/locklib.sh"

command -v xss-lock >/dev/null || e2e_fail "xss-lock is not installed (scripts/setup installs it)"
entry=$(dirname "$0")/../../res/desktop/tessaline-idle.desktop
runs=$e2e_work/runs
mkdir -p "$runs" "$e2e_work/bin"

# The login manager's bus, and the stand-in on it.
dbus-daemon --session --nofork --address="unix:path=$e2e_work/system_bus" --print-address=1 >"$e2e_work/bus" \
  2>"$e2e_work/bus.log" &
bus_pid=$!
manager_pid=
stop() {
  [ -f "$runs/pid" ] && kill "$(cat "$runs/pid")" 2>/dev/null
  [ -n "$manager_pid" ] && kill "$manager_pid"
  kill "$bus_pid"
  e2e_cleanup
}
trap stop EXIT
for _ in $(seq 100); do grep -q . "$e2e_work/bus" && break; sleep 0.05; done
export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$e2e_work/bus")
[ -n "$DBUS_SYSTEM_BUS_ADDRESS" ] || e2e_fail "the bus did not start"
"${E2E_LOGIN_MANAGER:?E2E_LOGIN_MANAGER names the login manager}" >"$e2e_work/manager" &
manager_pid=$!
said() { grep -qx "$1" "$e2e_work/manager"; }
wait_said() {  # line, seconds
  for _ in $(seq $(($2 * 20))); do said "$1" && return 0; sleep 0.05; done
  return 1
}
wait_said ready 10 || e2e_fail "the login manager's stand-in did not start"

# `tessaline` on PATH is the program under test, behind a wrapper that
# notes each run's exit code and lets go of xss-lock's delay lock as the
# program's parent must (in bash: dash cannot name a descriptor above 9,
# and xss-lock's often is).
cat >"$e2e_work/bin/tessaline" <<EOF
#!/bin/bash
"$e2e_tessaline" "\$@" 2>>"$e2e_work/stderr" &
echo \$! >"$runs/pid"
[ -n "\${XSS_SLEEP_LOCK_FD:-}" ] && eval "exec \${XSS_SLEEP_LOCK_FD}>&-"
wait \$!
echo \$? >>"$runs/codes"
EOF
chmod +x "$e2e_work/bin/tessaline"
export PATH="$e2e_work/bin:$PATH" HOME=$e2e_work/home
mkdir -p "$HOME"

# The README's steps, word for word but for the place of the entry, which
# is the source's, and the time.
readme=$(dirname "$0")/../../README.md
for line in 'mkdir -p ~/.config/autostart' 'cp /usr/share/tessaline/tessaline-idle.desktop ~/.config/autostart/' \
  "sed -i 's/xset s 600/xset s 300/' ~/.config/autostart/tessaline-idle.desktop" \
  "$(sed -n 's/^Exec=//p' "$entry")"; do
  grep -qxF "    $line" "$readme" || e2e_fail "the README's how-to does not say: $line"
done
mkdir -p ~/.config/autostart
cp "$entry" ~/.config/autostart/
sed -i 's/xset s 600/xset s 2/' ~/.config/autostart/tessaline-idle.desktop
command=$(sed -n 's/^Exec=//p' ~/.config/autostart/tessaline-idle.desktop)
[[ $command == *"xset s 2;"* ]] || e2e_fail "the entry's command does not set the time: $command"
eval "exec $command" 2>"$e2e_work/xss-lock.log" &
e2e_pid=$!
for _ in $(seq 100); do xprop -root _MIT_SCREEN_SAVER_ID 2>/dev/null | grep -q 'pixmap id' && break; sleep 0.05; done
xprop -root _MIT_SCREEN_SAVER_ID | grep -q 'pixmap id' || e2e_fail "xss-lock did not take the screen saver"
[ "$(xset q | awk '/timeout:/ {print $2}')" = 2 ] || e2e_fail "the X server's time is not 2 s: $(xset q)"

runs_ended() { [ -f "$runs/codes" ] && wc -l <"$runs/codes" || echo 0; }
saver_running() { [ -f "$runs/pid" ] && kill -0 "$(cat "$runs/pid")" 2>/dev/null; }

# Input at a known moment, then idleness: no saver for a while, then one.
# Leaves the saver's pid in e2e_saver, for the lock's helpers.
idle_starts_saver() {  # what
  local started=$SECONDS ended
  ended=$(runs_ended)
  rm -f "$runs/pid"
  xdotool mousemove 10 10 mousemove 20 20
  sleep 1.2
  saver_running && e2e_fail "$1: the saver started after 1.2 s without input"
  for _ in $(seq 100); do saver_running && break; sleep 0.05; done
  saver_running || e2e_fail "$1: no saver within 6 s without input"
  [ "$(runs_ended)" = "$ended" ] || e2e_fail "$1: a run ended at once: $(tail -n1 "$runs/codes")"
  saver_pid=$(cat "$runs/pid")
  echo "$1: the saver started after $((SECONDS - started)) s"
}

# Waits for the run to end and checks its exit code.
run_ends() {  # what, runs ended before
  for _ in $(seq 200); do [ "$(runs_ended)" -gt "$2" ] && break; sleep 0.05; done
  [ "$(runs_ended)" -gt "$2" ] || e2e_fail "$1: the saver did not end"
  [ "$(tail -n1 "$runs/codes")" = 0 ] || e2e_fail "$1: the saver ended with $(tail -n1 "$runs/codes")"
}

# locklib's helpers check the process in e2e_pid: point it at the saver while
# they run, and back at xss-lock, which the clean-up ends.
as_saver() { local xss=$e2e_pid; e2e_pid=$saver_pid; "$@"; e2e_pid=$xss; }

# Without protection: idleness starts it, a key ends it.
e2e_pictures
e2e_desktop "$lock_desktop"
printf '[ScreenSaver.Tessaline]\r\nPath=C:\\\r\nSpeed=3600\r\n' >"$TESSALINE_WINDIR/control.ini"
idle_starts_saver "without protection"
as_saver lock_wait_picture
before=$(runs_ended)
xdotool key space
run_ends "a key without protection" "$before"
xdotool mousemove 30 30

# With protection: a key only opens the prompt, the password ends it.
lock_setup Speed=3600
idle_starts_saver "with protection"
as_saver lock_wait_picture
xdotool key space
sleep 1
as_saver lock_holds "after a key with protection"
before=$(runs_ended)
xdotool key --delay 20 --repeat 25 BackSpace
sleep 0.5
xdotool type --delay 40 geheim
xdotool key Return
run_ends "the password" "$before"

# A suspend, long before the time, while another program holds the
# keyboard for a moment: the saver starts, and the delay lock that xss-lock
# took is handed to it and let go of only once it has locked.
xset s 600
said "delay taken" || e2e_fail "xss-lock took no delay lock of suspend"
rm -f "$runs/pid"
lock_x hold-grab 800 >"$e2e_work/hold" &
for _ in $(seq 100); do grep -q held "$e2e_work/hold" && break; sleep 0.05; done
grep -q held "$e2e_work/hold" || e2e_fail "the probe could not grab the keyboard"
kill -USR1 "$manager_pid"
for _ in $(seq 100); do saver_running && break; sleep 0.05; done
saver_running || e2e_fail "no saver within 5 s of the suspend"
saver_pid=$(cat "$runs/pid")
said "delay released" && e2e_fail "the delay of suspend ended before the saver could lock"
as_saver lock_wait_picture
wait_said "delay released" 10 || e2e_fail "the delay of suspend was not let go of once locked"
as_saver lock_holds "after the suspend"
before=$(runs_ended)
xdotool key --delay 20 --repeat 25 BackSpace
sleep 0.5
xdotool type --delay 40 geheim
xdotool key Return
run_ends "the password after the suspend" "$before"
kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "xss-lock ended: $(cat "$e2e_work/xss-lock.log")"
echo "ok: the idle timer started the saver after 2 s; a key, the password and a suspend behaved"
