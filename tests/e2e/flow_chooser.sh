#!/usr/bin/env bash
# also at scale: 2
# The directory chooser: in "/c", "Bildauswahl..." (Alt+B) opens it on C:\;
# double-clicks in the right list walk into C:\URLAUB\BILDER, and the left
# list shows the pictures there.
. "$(dirname "$0")/flowlib.sh"

# C:\ with one picture, C:\ANDERE and C:\URLAUB\BILDER with three.
flow_pictures VERL08.BMP
mkdir -p "$e2e_work/pictures/ANDERE" "$e2e_work/pictures/URLAUB/BILDER"
for picture in KARO24.BMP STRF08.BMP RAD04.BMP; do
  cp "$e2e_samples/$picture" "$e2e_work/pictures/URLAUB/BILDER/"
done
flow_no_pace

e2e_start /c
e2e_window >/dev/null
flow_wait_active 5 "" >/dev/null || e2e_fail "the configuration dialog is not active"
flow_open_chooser
chooser_client=$(flow_client_rect $chooser_rect)

# C:\ shows its one picture and three entries: the drive, ANDERE, URLAUB.
[ "$(flow_list_lines $flow_files_du)" = 1 ] || e2e_fail "the file list shows $(flow_list_lines $flow_files_du) lines at C:\\, not 1"
[ "$(flow_list_lines $flow_dirs_du)" = 3 ] || e2e_fail "the directory list shows $(flow_list_lines $flow_dirs_du) lines at C:\\, not 3"

# The focus to the directory list: OK, Abbrechen, the file list, then it.
xdotool key Tab Tab Tab
flow_walk 2  # [-c-] [ANDERE] [URLAUB]
[ "$(flow_list_lines $flow_files_du)" = 0 ] || e2e_fail "the file list shows $(flow_list_lines $flow_files_du) lines in C:\\URLAUB, not 0"
flow_walk 2  # [-c-] [..] [BILDER]
files=$(flow_list_lines $flow_files_du)
[ "$files" = 3 ] || e2e_fail "the file list shows $files lines in C:\\URLAUB\\BILDER, not its 3 pictures"
[ "$(flow_list_lines $flow_dirs_du)" = 2 ] || e2e_fail "the directory list in C:\\URLAUB\\BILDER shows $(flow_list_lines $flow_dirs_du) lines, not 2"
read -r x y w h <<<"$chooser_rect"
flow_keep_screenshot chooser $x $y $w $h 12

xdotool key Escape
flow_window_gone "$chooser" || e2e_fail "Esc did not close the chooser"
xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "the configuration ended with $e2e_code, not exit code 1"
echo "ok: two double-clicks walked to C:\\URLAUB\\BILDER, whose $files pictures the left list shows"
