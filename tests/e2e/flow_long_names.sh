#!/usr/bin/env bash
# also at scale: 2
# Long directory names from the chooser through Path to the show: two
# double-clicks walk into a directory of 126 bytes and one below it, whose
# full name C:\...\... has 249 characters; one more step would make 256, and
# the chooser refuses it with a message and stays. OK stores the 249
# characters whole, and the saver then shows the picture there.
. "$(dirname "$0")/flowlib.sh"

name() { printf "%s%0$(($2 - ${#1}))d" "$1" 0; }
first=$(name Urlaubsbilder_ 126)
second=$(name Sommer_ 119)
path="C:\\$first\\$second"
[ ${#path} = 249 ] || e2e_fail "the test's own path has ${#path} characters, not 249"

mkdir -p "$e2e_work/pictures/$first/$second/weiter"
cp "$e2e_samples/KARO24.BMP" "$e2e_work/pictures/$first/$second/A.BMP"
printf '[Drives]\nC=%s\n' "$e2e_work/pictures" >"$TESSALINE_WINDIR/platform.ini"
flow_no_pace

e2e_start /c
e2e_window >/dev/null
flow_wait_active 5 "" >/dev/null || e2e_fail "the configuration dialog is not active"
flow_open_chooser
chooser_client=$(flow_client_rect $chooser_rect)

xdotool key Tab Tab Tab  # the directory list
flow_walk 1              # [-c-] [Urlaubsbilder_...]
e2e_alive || e2e_fail "the program ended at the step into the directory of 126 bytes"
flow_walk 2              # [-c-] [..] [Sommer_...]
e2e_alive || e2e_fail "the program ended at the step to a path of 249 characters"
[ "$(flow_list_lines $flow_files_du)" = 1 ] || e2e_fail "the file list does not show the one picture at 249 characters"

before=$(e2e_windows)
flow_walk 2  # [-c-] [..] [weiter]: 256 characters
message=$(e2e_new_window "$before") || e2e_fail "the step to 256 characters showed no message"
e2e_alive || e2e_fail "the program ended at the step to 256 characters"
xdotool key Return
flow_window_gone "$message" || e2e_fail "Enter did not close the message"
sleep 0.4
e2e_screenshot
[ "$(flow_list_lines $flow_files_du)" = 1 ] || e2e_fail "after the refused step the chooser is no longer where the picture is"

xdotool key Escape
flow_window_gone "$chooser" || e2e_fail "Esc did not close the chooser"
xdotool key Return  # OK has the focus again
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "the configuration ended with $e2e_code, not exit code 1"
stored=$(flow_ini_value ScreenSaver.Tessaline Path)
[ "$stored" = "$path" ] || e2e_fail "OK stored Path with ${#stored} characters, not the $path of 249"

e2e_start /s
flow_wait_picture 10 || e2e_fail "the saver showed no picture from the directory of 249 characters"
xdotool key shift
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "a key ended the saver with $e2e_code, not 0"
echo "ok: the chooser walked to 249 characters, refused 256, and the saver showed the picture there"
