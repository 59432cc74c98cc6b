#!/usr/bin/env bash
# control.ini taken away under a running lock does not turn the protection
# off: removed, made unreadable (as root, which reads any file, a directory
# in its place does that), emptied, or replaced by a FIFO, the next key
# still brings the prompt, and the password of the start still opens it.
. "$(dirname "$0")/locklib.sh"

# Pixels of the active caption's dark blue: the prompt brings a few
# thousand, over a picture that has none.
caption_pixels() { lock_x count 000080 0 0 "$e2e_width" "$e2e_height"; }

for change in removed unreadable directory emptied fifo; do
  lock_setup Speed=3600
  rm -f "$e2e_work/pictures"/*.BMP
  cp "$e2e_samples/RAD24.BMP" "$e2e_work/pictures/" || e2e_fail "no sample picture RAD24.BMP"
  lock_start
  before=$(caption_pixels)
  ini=$TESSALINE_WINDIR/control.ini
  case $change in
    removed) rm "$ini" ;;
    unreadable) chmod 000 "$ini" ;;
    directory) rm "$ini" && mkdir "$ini" ;;
    emptied) : >"$ini" ;;
    fifo) rm "$ini" && mkfifo "$ini" ;;
  esac
  xdotool key x
  for _ in $(seq 25); do
    [ $(($(caption_pixels) - before)) -gt 500 ] && break
    sleep 0.2
  done
  [ $(($(caption_pixels) - before)) -gt 500 ] || e2e_fail "control.ini $change: a key brought no prompt"
  lock_holds "control.ini $change"
  lock_unlock "control.ini $change"
  rm -rf "$ini"
done
echo "ok: with control.ini removed, unreadable, a directory, emptied or a FIFO the key asked for the password"
