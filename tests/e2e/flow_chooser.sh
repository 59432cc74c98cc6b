#!/usr/bin/env bash
# The directory chooser: in "/c", "Bildauswahl..." (Alt+B) opens it on C:\;
# double-clicks in the right list walk into C:\URLAUB\BILDER, and the left
# list shows the pictures there.
. "$(dirname "$0")/flowlib.sh"

# The chooser in dialog units (template SDIR) and its two lists.
tw=213 th=126
files_du="5 26 68 90" dirs_du="82 50 68 70"

# C:\ with one picture, C:\ANDERE and C:\URLAUB\BILDER with three.
flow_pictures VERL08.BMP
mkdir -p "$e2e_work/pictures/ANDERE" "$e2e_work/pictures/URLAUB/BILDER"
for picture in KARO24.BMP STRF08.BMP RAD04.BMP; do
  cp "$e2e_samples/$picture" "$e2e_work/pictures/URLAUB/BILDER/"
done
flow_no_pace

# "left top right bottom" on the screen of a list's inside, without its
# border and scroll bar.
list_inside() {
  local left top right bottom
  read -r left top < <(flow_du $cx $cy $cw $ch $tw $th $1 $2)
  read -r right bottom < <(flow_du $cx $cy $cw $ch $tw $th $(($1 + $3)) $(($2 + $4)))
  echo "$((left + 2)) $((top + 2)) $((right - 20)) $((bottom - 2))"
}

# How many lines of text a list shows: runs of rows with dark pixels.
list_lines() {
  local left top right bottom
  read -r left top right bottom < <(list_inside "$@")
  convert "$e2e_work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -colorspace gray -threshold 50% -negate -scale "1x$((bottom - top))!" -depth 8 txt:- |
    awk 'NR > 1 { dark = $3 != "#000000"; if (dark && !was) lines++; was = dark } END { print lines + 0 }'
}

# Selects entry INDEX of the directory list from the keyboard (the list has
# the focus), finds its highlight on the screen and double-clicks it.
walk() {
  local index=$1 left top right bottom row
  xdotool key Home
  for _ in $(seq "$index"); do xdotool key Down; done
  sleep 0.4
  e2e_screenshot
  read -r left top right bottom < <(list_inside $dirs_du)
  row=$(flow_column $((right - 4)) $top $bottom | awk '$2 == "#000080" { if (!first) first = $1; last = $1 }
                                                    END { if (first) print int((first + last) / 2) }')
  [ -n "$row" ] || e2e_fail "no entry of the directory list is highlighted after Home and $index times Down"
  flow_double_click $((left + 15)) "$row"
  sleep 0.7
  e2e_screenshot
}

e2e_start /c
e2e_window >/dev/null
flow_wait_active 5 "" >/dev/null || e2e_fail "the configuration dialog is not active"
before=$(e2e_windows)
xdotool key alt+b
chooser=$(e2e_new_window "$before") || e2e_fail "Alt+B opened no chooser"
rect=$(flow_wait_active_window "$chooser") || e2e_fail "the chooser is not the active window"
read -r cx cy cw ch < <(flow_client_rect $rect)

# C:\ shows its one picture and three entries: the drive, ANDERE, URLAUB.
[ "$(list_lines $files_du)" = 1 ] || e2e_fail "the file list shows $(list_lines $files_du) lines at C:\\, not 1"
[ "$(list_lines $dirs_du)" = 3 ] || e2e_fail "the directory list shows $(list_lines $dirs_du) lines at C:\\, not 3"

# The focus to the directory list: OK, Abbrechen, the file list, then it.
xdotool key Tab Tab Tab
walk 2  # [-c-] [ANDERE] [URLAUB]
[ "$(list_lines $files_du)" = 0 ] || e2e_fail "the file list shows $(list_lines $files_du) lines in C:\\URLAUB, not 0"
walk 2  # [-c-] [..] [BILDER]
files=$(list_lines $files_du)
[ "$files" = 3 ] || e2e_fail "the file list shows $files lines in C:\\URLAUB\\BILDER, not its 3 pictures"
[ "$(list_lines $dirs_du)" = 2 ] || e2e_fail "the directory list in C:\\URLAUB\\BILDER shows $(list_lines $dirs_du) lines, not 2"
read -r x y w h <<<"$rect"
flow_keep_screenshot chooser $x $y $w $h 12

xdotool key Escape
flow_window_gone "$chooser" || e2e_fail "Esc did not close the chooser"
xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "the configuration ended with $e2e_code, not exit code 1"
echo "ok: two double-clicks walked to C:\\URLAUB\\BILDER, whose $files pictures the left list shows"
