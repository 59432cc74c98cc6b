#!/usr/bin/env bash
# No picture to show is no way out of the lock. With an empty directory, a
# missing one and one that holds only FIFOs named like pictures, the saver
# covers and grabs the screen first and shows its warning inside the black
# cover; Enter on the warning brings the prompt instead of ending the
# saver, Abbrechen leaves the black cover, and only the password ends it
# with exit code 0.
. "$(dirname "$0")/locklib.sh"

for case in empty missing fifos; do
  case $case in
    empty) dir=LEER; mkdir -p "$e2e_work/pictures/$dir" ;;
    missing) dir=FEHLT ;;
    fifos)
      dir=ROHRE
      mkdir -p "$e2e_work/pictures/$dir"
      mkfifo "$e2e_work/pictures/$dir/EINS.BMP" "$e2e_work/pictures/$dir/ZWEI.BMP"
      ;;
  esac
  lock_setup "Path=C:\\$dir"
  e2e_start /s
  e2e_window >/dev/null
  lock_holds "$case: with the warning up"

  # The warning stands in the middle of a black screen.
  for _ in $(seq 50); do
    [ "$(lock_x pixel 2 2)" = "#000000" ] && [ "$(lock_x pixel $((e2e_width / 2)) $((e2e_height / 2)))" != "#000000" ] &&
      break
    sleep 0.1
  done
  [ "$(lock_x pixel 2 2)" = "#000000" ] || e2e_fail "$case: the screen around the warning is not black"
  [ "$(lock_x count 000000 $((e2e_width / 2 - 20)) $((e2e_height / 2 - 10)) 40 20)" != 800 ] ||
    e2e_fail "$case: no warning in the middle of the screen"

  xdotool key Return
  sleep 1
  lock_holds "$case: after Enter on the warning"
  # Abbrechen in the prompt that followed: the cover stays, black.
  xdotool key Escape
  sleep 1
  lock_holds "$case: after Abbrechen"
  [ "$(lock_x count 000000 0 0 "$e2e_width" "$e2e_height")" = $((e2e_width * e2e_height)) ] ||
    e2e_fail "$case: the screen is not all black after Abbrechen"
  lock_unlock "$case"
done
echo "ok: empty, missing and FIFO-only directories keep the screen locked until the password"
