#!/usr/bin/env bash
# What another client of the display can do to a protected lock changes
# nothing: messages (the window manager's close, drag and drop naming atoms
# that do not exist, made-up sizes of 46341 and 23000 pixels square) and
# made-up keys typing the right password leave it locked and its memory as
# it was; moving, resizing, reshaping, reparenting, unmapping or lowering
# its window uncovers the desktop for at most a frame; a monitor defined
# smaller than its output does not shrink it; and a client that takes the
# focus every 50 ms does not keep the right password from opening it.
. "$(dirname "$0")/locklib.sh"
lock_setup Speed=3600
lock_start

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$e2e_pid/status"; }
before=$(rss)
for attack in delete-window xdnd "configure 46341 46341" "configure 23000 23000" "keys geheim"; do
  # shellcheck disable=SC2086
  lock_x attack $attack "$lock_desktop" >/dev/null || e2e_fail "$attack: the probe failed"
  sleep 0.3
  lock_holds "after $attack"
done
grown=$(( ($(rss) - before) / 1024 ))
[ "$grown" -le 64 ] || e2e_fail "the made-up events made the lock take $grown MB more"

# One frame of a 60 Hz display. On a busy machine the lock may get the CPU
# a little late, so each attack has three tries; a lock that does not answer
# at all misses every one.
frame=17
report=
for attack in move resize shape reparent unmap lower; do
  tries=
  for _ in 1 2 3; do
    ms=$(lock_x attack $attack "$lock_desktop") || e2e_fail "$attack: the probe failed"
    tries+=" $ms"
    lock_holds "after $attack"
    [ "$ms" -le $frame ] && break
  done
  [ "$ms" -le $frame ] || e2e_fail "$attack: the desktop showed for$tries ms, more than a frame each time"
  report+=" $attack $ms ms,"
done

# A monitor of 400 x 300 pixels where the whole output is.
read -r output _ < <(xrandr | awk '/ connected/ { print $1; exit }')
xrandr --setmonitor small 400/100x300/75+0+0 "$output" || e2e_fail "xrandr --setmonitor failed"
sleep 1.5
count=$(lock_x count "$lock_desktop" 0 0 "$e2e_width" "$e2e_height")
[ "$count" = 0 ] || e2e_fail "with a smaller monitor defined, $count pixels of the desktop show"
e2e_alive || e2e_fail "the lock ended after the monitor was defined"
xrandr --delmonitor small

lock_x attack steal-focus 4000 "$lock_desktop" >/dev/null &
thief=$!
sleep 0.3
lock_unlock "while another client takes the focus every 50 ms"
wait "$thief"
echo "ok: messages and made-up events change nothing;$report the lock stayed whole"
