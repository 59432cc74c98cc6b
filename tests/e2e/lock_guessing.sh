#!/usr/bin/env bash
# wm: none
# Guessing costs time. Ten wrong passwords typed through XTEST, as a USB key
# injector types them, are each answered only after a delay of 2 s doubling
# up to a minute: the notice for the tenth comes no sooner than the sum of
# the ten delays (362 s) after the first was entered, the screen stays
# locked throughout, and the right password after that still opens it.
# timeout: 480
. "$(dirname "$0")/locklib.sh"

# The active window, found as the box round the dark blue of its frame and
# caption on a screenshot: "x y w h", or nothing.
active_rect() {
  e2e_screenshot
  convert "$e2e_work/screen.png" -alpha off -fill '#010101' -opaque '#FFFFFF' -fill white -opaque '#000080' \
    -fill black +opaque white -format '%@' info: 2>/dev/null | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\3 \4 \1 \2/p'
}

lock_setup Speed=3600
rm -f "$e2e_work/pictures"/*.BMP
cp "$e2e_samples/RAD24.BMP" "$e2e_work/pictures/" || e2e_fail "no sample picture RAD24.BMP"
lock_start

delays=(2 4 8 16 32 60 60 60 60 60)
first=
for try in $(seq 10); do
  xdotool key BackSpace
  prompt=
  for _ in $(seq 50); do
    prompt=$(active_rect)
    [ -n "$prompt" ] && break
    sleep 0.1
  done
  [ -n "$prompt" ] || e2e_fail "try $try: no prompt"
  xdotool type --delay 20 falsch
  entered=$(date +%s%3N)
  xdotool key Return
  [ -n "$first" ] || first=$entered
  # The notice is the next window to be active.
  while :; do
    rect=$(active_rect)
    [ -n "$rect" ] && [ "$rect" != "$prompt" ] && break
    [ $(($(date +%s%3N) - entered)) -lt $(((${delays[try - 1]} + 10) * 1000)) ] ||
      e2e_fail "try $try: no notice within $((${delays[try - 1]} + 10)) s"
    sleep 0.1
  done
  answered=$(date +%s%3N)
  waited=$((answered - entered))
  echo "try $try: answered after $waited ms"
  [ "$waited" -ge $((${delays[try - 1]} * 1000)) ] ||
    e2e_fail "try $try was answered after $waited ms, before its delay of ${delays[try - 1]} s"
  lock_holds "after wrong password $try"
  xdotool key Return
  sleep 0.3
done
total=$((answered - first))
[ "$total" -ge 362000 ] || e2e_fail "ten wrong passwords took $total ms, less than the 362 s of their delays"
lock_unlock "after ten wrong passwords"
echo "ok: ten wrong passwords took $total ms; the right one then opened the lock"
