#!/usr/bin/env bash
# also at scale: 2
# "/c" by keys and clicks: the configuration dialog opens in the middle of
# the screen, drawn in the five colours of its scheme only (no glyph has a
# smoothed edge, at any scale); Tab moves the focus from "OK" on; Space on "Kennwortschutz"
# checks it and makes "Kennwort einstellen..." usable; a click on
# "Abbrechen" ends the program with exit code 1 and writes nothing.
. "$(dirname "$0")/flowlib.sh"

# The dialog in dialog units: template 2003 and the controls used here.
tw=213 th=126
ok_du="128 58 70 11" cancel_du="128 73 70 11" protect_du="13 103 70 10" password_du="104 101 95 12"

flow_pictures VERL08.BMP
flow_no_pace
flow_control_ini 'ScreenSaver.Tessaline|Speed=12' 'ScreenSaver.Tessaline|PWProtected=0' 'ScreenSaver.Tessaline|Path=C:\'
cp "$TESSALINE_WINDIR/control.ini" "$e2e_work/control.before"

e2e_start /c
window=$(e2e_window)
sleep 0.5
read -r x y w h < <(e2e_geometry "$window")
dx=$((e2e_width - w - 2 * x)) dy=$((e2e_height - h - 2 * y))
[ ${dx#-} -le "$e2e_scale" ] && [ ${dy#-} -le "$e2e_scale" ] ||
  e2e_fail "the ${w}x$h dialog at $x,$y is not in the middle of the ${e2e_width}x$e2e_height screen"
frame=$(flow_wait_active 5 "") || e2e_fail "the dialog is not the active window"
[ "$frame" = "$x $y $w $h" ] || e2e_fail "the active window's frame ($frame) is not the dialog's ($x $y $w $h)"
read -r cx cy cw ch < <(flow_client_rect $x $y $w $h)
flow_keep_screenshot configure $x $y $w $h 12
colours=$(flow_colours $x $y $w $h | tr '\n' ' ')
[ "$colours" = "#000000 #000080 #808080 #C0C0C0 #FFFFFF " ] ||
  e2e_fail "the dialog is drawn in $colours, not in black, white, its greys and dark blue"
s=$e2e_scale

# The inside of a control, inset by 3 pixels from its border.
inside() {
  local left top right bottom
  read -r left top < <(flow_du $cx $cy $cw $ch $tw $th $1 $2)
  read -r right bottom < <(flow_du $cx $cy $cw $ch $tw $th $(($1 + $3)) $(($2 + $4)))
  echo "$((left + 3 * s)) $((top + 3 * s)) $((right - left - 6 * s)) $((bottom - top - 6 * s))"
}
# The pixels of a control's inside as text, to compare two screenshots.
looks() { convert "$e2e_work/screen.png" -crop "$3x$4+$1+$2" +repage rgb:- | md5sum; }
# The black pixels in the middle of the check box's 12-pixel square, which
# sits at the control's left, halfway down: where its mark crosses, none
# while it is clear.
check_mark() {
  local left top right bottom
  read -r left top < <(flow_du $cx $cy $cw $ch $tw $th $protect_du)
  read -r right bottom < <(flow_du $cx $cy $cw $ch $tw $th 83 113)
  flow_count_colour '#000000' $((left + 3 * s)) $(((top + bottom) / 2 - 3 * s)) $((6 * s)) $((6 * s))
}
# Dark (black) and grey (disabled) text of a button: the middle of its
# inside, clear of its border and its grey shading.
text_colours() {
  local left=$(($1 + 2 * s)) top=$(($2 + 2 * s)) width=$(($3 - 4 * s)) height=$(($4 - 4 * s))
  echo "$(flow_count_colour '#000000' $left $top $width $height) $(flow_count_colour '#808080' $left $top $width $height)"
}

# "Kennwort einstellen..." starts grey: protection is off.
read -r black grey < <(text_colours $(inside $password_du))
[ "$grey" -gt $((20 * s * s)) ] && [ "$black" -lt $((5 * s * s)) ] ||
  e2e_fail "\"Kennwort einstellen...\" is not grey at the start ($black black, $grey grey pixels)"

# The focus starts on "OK"; Tab takes it (and the default border) to
# "Abbrechen", Shift+Tab brings it back.
ok_start=$(looks $(inside $ok_du)) cancel_start=$(looks $(inside $cancel_du))
xdotool key Tab
sleep 0.5
e2e_screenshot
[ "$(looks $(inside $ok_du))" != "$ok_start" ] || e2e_fail "Tab left \"OK\" as it was"
[ "$(looks $(inside $cancel_du))" != "$cancel_start" ] || e2e_fail "Tab did not move the focus to \"Abbrechen\""
xdotool key shift+Tab
sleep 0.5
e2e_screenshot
[ "$(looks $(inside $ok_du))" = "$ok_start" ] && [ "$(looks $(inside $cancel_du))" = "$cancel_start" ] ||
  e2e_fail "Shift+Tab did not bring the focus back to \"OK\""

# The tab order: OK, Abbrechen, Bildauswahl..., Kennwortschutz. Space
# there checks the box; on any button it would press it.
[ "$(check_mark)" = 0 ] || e2e_fail "\"Kennwortschutz\" is checked at the start"
xdotool key Tab sleep 0.2 key Tab sleep 0.2 key Tab sleep 0.2 key space
sleep 0.7
e2e_alive || e2e_fail "Space on the fourth tab stop ended the program: the focus was on a button"
e2e_screenshot
[ "$(flow_active_rect)" = "$x $y $w $h" ] || e2e_fail "Space on the fourth tab stop opened another window"
[ "$(check_mark)" -ge $((4 * s * s)) ] || e2e_fail "Space did not check \"Kennwortschutz\""
read -r black grey < <(text_colours $(inside $password_du))
[ "$black" -gt $((20 * s * s)) ] && [ "$grey" -lt $((5 * s * s)) ] ||
  e2e_fail "after Space \"Kennwort einstellen...\" is not black ($black black, $grey grey pixels)"

# A click on "Abbrechen" ends the program and leaves the profile alone.
flow_click $(flow_du_centre $cx $cy $cw $ch $tw $th $cancel_du)
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "after \"Abbrechen\" the program gave $e2e_code, not exit code 1"
cmp -s "$e2e_work/control.before" "$TESSALINE_WINDIR/control.ini" || e2e_fail "\"Abbrechen\" changed control.ini"
echo "ok: centred dialog, focus by Tab, protection by Space, \"Abbrechen\" by a click"
