# Helpers for the lock's scripts, on top of lib.sh: lock_*.sh run under
# with-xvfb, heads_*.sh under with-xorg-dummy (several monitors). Each gets,
# after lib.sh's three arguments, the password scrambler and the X probe
# (x_probe.cpp, "another program" on the same X server):
#
#   script TESSALINE SAMPLES_DIR POINTER_PROBE SCRAMBLER X_PROBE
#
# The saver runs as a screen lock: protection on, "geheim" stored.
. "$(dirname "$0")/lib.sh"

lock_scramble=${4:?the password scrambler}
lock_probe=${5:?the X probe}

# The desktop's colour, which no sample picture has: wherever it shows on a
# monitor, the lock does not cover it.
lock_desktop=13579B

lock_x() { "$lock_probe" "$@"; }

# Pictures as drive C:, protection on, the password stored as the
# change-password dialog stores it; further "key=value" settings of the
# saver's own section may follow (Speed=3600 keeps the first picture, a
# Path= takes the place of C:\).
lock_setup() {
  e2e_pictures
  local stored setting path='C:\'
  stored=$("$lock_scramble" geheim) || e2e_fail "the scrambler failed"
  for setting in "$@"; do [[ $setting == Path=* ]] && path=${setting#Path=}; done
  {
    printf '[ScreenSaver.Tessaline]\r\nPWProtected=1\r\nPath=%s\r\n' "$path"
    for setting in "$@"; do [[ $setting == Path=* ]] || printf '%s\r\n' "$setting"; done
    printf '[ScreenSaver]\r\nPassword=%s\r\n' "$stored"
  } >"$TESSALINE_WINDIR/control.ini"
  e2e_desktop "$lock_desktop"
  # A compositing manager may still show what a lock before this one drew.
  e2e_wait_colour "#$lock_desktop" 5 "$((e2e_width / 2)),$((e2e_height / 2))" ||
    e2e_fail "the desktop does not show before the lock"
}

# Starts the saver and waits until its first picture shows.
lock_start() {
  e2e_start /s
  e2e_window >/dev/null
  lock_wait_picture
}

# Waits until the first picture shows in the middle of the primary monitor:
# the first wipe is over, the screen around it black.
lock_wait_picture() {
  local centre start=$SECONDS
  read -r lock_primary _ < <(lock_x monitors)
  [[ $lock_primary =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "no primary monitor: $lock_primary"
  lock_pw=${BASH_REMATCH[1]} lock_ph=${BASH_REMATCH[2]} lock_px=${BASH_REMATCH[3]} lock_py=${BASH_REMATCH[4]}
  while :; do
    centre=$(lock_x pixel $((lock_px + lock_pw / 2)) $((lock_py + lock_ph / 2)))
    [ "$centre" != "#000000" ] && [ "$centre" != "#$lock_desktop" ] && break
    [ $((SECONDS - start)) -ge 20 ] && e2e_fail "no picture within 20 s"
    sleep 0.2
  done
  # The wipe before it has ended when the corners are black.
  for _ in $(seq 50); do
    [ "$(lock_x pixel "$lock_px" "$lock_py")" = "#000000" ] && break
    sleep 0.2
  done
}

# Still locked: running, on top of every monitor, and the keyboard held.
lock_holds() {
  local what=$1 covered
  e2e_alive || e2e_fail "$what: the saver ended"
  covered=$(lock_x wait-covered "$lock_desktop" 1000) || e2e_fail "$what: the desktop shows"
  [ "$(lock_x try-grab)" = refused ] || e2e_fail "$what: another program could grab the keyboard"
}

# The right password ends the saver with 0, whatever the prompt shows:
# Backspace opens it when it is closed and empties its field when open.
lock_unlock() {
  xdotool key --delay 20 --repeat 25 BackSpace
  sleep 0.5
  xdotool type --delay 40 geheim
  xdotool key Return
  e2e_wait_exit 10
  [ "$e2e_code" = 0 ] || e2e_fail "$1: the right password gave $e2e_code, not exit code 0"
}

# For the floods: starts the lock and opens its prompt, which takes its own
# few MB (its fonts), as when input lands on a sleeping lock; lock_base is
# the peak memory then, so that a flood is measured by what it adds.
lock_start_prompt() {
  lock_setup Speed=3600
  lock_start
  xdotool key BackSpace
  sleep 1
  lock_settle
  lock_base=$(lock_hwm)
}

# Fails unless the peak memory AFTER (kB) is less than 5 MB above lock_base.
lock_check_growth() {  # what, after
  local grown=$(($2 - lock_base))
  [ "$grown" -lt 5120 ] || e2e_fail "after $1 peak memory grew by $grown kB, from $lock_base kB"
}

# Peak resident memory of the saver in kB.
lock_hwm() { awk '/^VmHWM:/ {print $2}' "/proc/$e2e_pid/status"; }

# Waits until the saver has used no processor time for half a second: it
# has worked through the input that reached it.
lock_settle() {
  local last now i
  last=$(awk '{print $14 + $15}' "/proc/$e2e_pid/stat")
  for i in $(seq 120); do
    sleep 0.5
    now=$(awk '{print $14 + $15}' "/proc/$e2e_pid/stat")
    [ "$now" = "$last" ] && return 0
    last=$now
  done
  e2e_fail "the saver was still busy after 60 s"
}
