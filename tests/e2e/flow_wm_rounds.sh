#!/usr/bin/env bash
# wm: openbox
# Under a window manager that reparents, the configuration dialog keeps its
# one X window while sub-dialogs and message boxes come and go: 100 rounds
# of the chooser, the change-password dialog and its message leave its id
# as it was, Esc still ends the program with 1, and in between it takes no
# processor time at all.
. "$(dirname "$0")/flowlib.sh"

flow_start_config_with 1

# Waits up to 5 s for a window other than those listed; prints it.
appears() { e2e_new_window "$1" 250 0.02; }
# Waits up to 5 s until only the listed windows show.
back_to() {
  for _ in $(seq 250); do
    [ "$(e2e_windows)" = "$1" ] && return 0
    sleep 0.02
  done
  return 1
}

alone=$(e2e_windows)
for round in $(seq 100); do
  xdotool key alt+b
  chooser=$(appears "$alone") || e2e_fail "round $round: Alt+B opened no chooser"
  xdotool key Escape
  back_to "$alone" || e2e_fail "round $round: Esc did not close the chooser"

  xdotool key alt+k
  change=$(appears "$alone") || e2e_fail "round $round: Alt+K opened no change-password dialog"
  with_change=$(e2e_windows)
  xdotool type a
  xdotool key Tab
  xdotool type b
  xdotool key Return
  appears "$with_change" >/dev/null || e2e_fail "round $round: different new passwords brought no message"
  xdotool key Return
  back_to "$with_change" || e2e_fail "round $round: Enter did not close the message"
  xdotool key Escape
  back_to "$alone" || e2e_fail "round $round: Esc did not close the change-password dialog"
done
e2e_windows | grep -qx "$config" || e2e_fail "the configuration dialog's X window is not the one it began with"

# Idle: user and system time of the process, in clock ticks, over 5 s.
ticks() { awk '{ print $14 + $15 }' "/proc/$e2e_pid/stat"; }
sleep 1
start=$(ticks)
sleep 5
used=$(( $(ticks) - start ))
[ "$used" -eq 0 ] || e2e_fail "the idle dialog took $used clock ticks in 5 s"

xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "Esc ended the configuration with $e2e_code, not 1"
echo "ok: 100 rounds, the same X window $config, 0 ticks idle"
