#!/usr/bin/env bash
# also at scale: 2
# A configuration from start to finish, as a new user makes it: "/c", an
# interval of 9 s, the picture directory picked in the chooser, protection
# on and a password typed twice, OK; control.ini then holds all four. Then
# "/s" shows the pictures of that directory and ends, with exit code 0,
# only after that password.
. "$(dirname "$0")/flowlib.sh"

# The configuration dialog (template 2003) and the chooser (SDIR) in dialog
# units, with the controls clicked here.
tw=213 th=126
protect_du="13 103 70 10" password_du="104 101 95 12" ok_du="128 58 70 11"
sdir_ok_du="156 18 50 11" dirs_du="82 50 68 70"

# The pictures in C:\BILDER; C:\ itself has none, so that the saver shows
# pictures only from the directory picked.
mkdir -p "$e2e_work/pictures/BILDER"
for picture in KARO24.BMP VERL08.BMP; do cp "$e2e_samples/$picture" "$e2e_work/pictures/BILDER/"; done
printf '[Drives]\nC=%s\n' "$e2e_work/pictures" >"$TESSALINE_WINDIR/platform.ini"
flow_no_pace
password=sommer

centre_of() { flow_du_centre $1 $2 $3 $4 $tw $th $5 $6 $7 $8; }

e2e_start /c
s=$e2e_scale
e2e_window >/dev/null
config_rect=$(flow_wait_active 5 "") || e2e_fail "the configuration dialog is not active"
read -r cx cy cw ch < <(flow_client_rect $config_rect)

# The interval: Shift+Tab from "OK" goes round to the field, whose text is
# then selected, so the typing replaces it.
xdotool key shift+Tab
sleep 0.2
xdotool type 9

# The chooser: its directory list has the drive and BILDER.
flow_open_chooser
read -r sx sy sw sh < <(flow_client_rect $chooser_rect)
read -r left top < <(flow_du $sx $sy $sw $sh $tw $th ${dirs_du% * *})
read -r right bottom < <(flow_du $sx $sy $sw $sh $tw $th $((82 + 68)) $((50 + 70)))
xdotool key Tab Tab Tab Home Down
sleep 0.4
e2e_screenshot
row=$(flow_column $((right - 24 * s)) $((top + 2 * s)) $((bottom - 2 * s)) |
  awk '$2 == "#000080" { if (!first) first = $1; last = $1 } END { if (first) print int((first + last) / 2) }')
[ -n "$row" ] || e2e_fail "the second entry of the directory list is not highlighted"
flow_double_click $((left + 15 * s)) "$row"
sleep 0.5
flow_click $(flow_du_centre $sx $sy $sw $sh $tw $th $sdir_ok_du)
flow_window_gone "$chooser" || e2e_fail "\"OK\" did not close the chooser"

# Protection on, by a click on the check box's square, then the password.
read -r left top < <(flow_du $cx $cy $cw $ch $tw $th ${protect_du% * *})
flow_click $((left + 6 * s)) $((top + 7 * s))
sleep 0.3
before=$(e2e_windows)
flow_click $(centre_of $cx $cy $cw $ch $password_du)
change=$(e2e_new_window "$before") || e2e_fail "\"Kennwort einstellen...\" opened no dialog"
sleep 0.5
# No password yet: the focus is on the new password, and Enter means "OK"
# once it holds text.
xdotool type --delay 60 "$password"
xdotool key Tab
xdotool type --delay 60 "$password"
xdotool key Return
flow_window_gone "$change" || e2e_fail "Enter did not close the change-password dialog"

# "OK" has the focus again after the sub-dialog; a click on it all the same.
flow_click $(centre_of $cx $cy $cw $ch $ok_du)
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "after \"OK\" the program gave $e2e_code, not exit code 1"

section=ScreenSaver.Tessaline
[ "$(flow_ini_value $section Path)" = 'C:\BILDER' ] || e2e_fail "Path is \"$(flow_ini_value $section Path)\", not C:\\BILDER"
[ "$(flow_ini_value $section PWProtected)" = 1 ] || e2e_fail "PWProtected is \"$(flow_ini_value $section PWProtected)\", not 1"
[ "$(flow_ini_value $section Speed)" = 9 ] || e2e_fail "Speed is \"$(flow_ini_value $section Speed)\", not 9"
[ "$(flow_ini_value ScreenSaver Password)" = "$("$flow_scramble" "$password")" ] ||
  e2e_fail "the stored password is \"$(flow_ini_value ScreenSaver Password)\", not the form of \"$password\""

# The saver with these settings.
e2e_start /s
e2e_window >/dev/null
flow_wait_picture 10 || e2e_fail "the saver showed no picture from C:\\BILDER"
xdotool key shift
prompt=$(flow_wait_active 5 "") || e2e_fail "a key brought no password prompt"
sleep 0.3
xdotool type --delay 60 "$password"
xdotool key Return
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "after the password the saver gave $e2e_code, not exit code 0"
echo "ok: set up by keys and clicks; the saver showed C:\\BILDER and took the password"
