#!/usr/bin/env bash
# The password on wake-up: with "geheim" stored and protection on, a key
# opens the prompt in the middle of the pictures, with an empty field; a
# wrong password brings the notice, Enter closes it and the saver goes on;
# another key and the right password end the saver with exit code 0.
. "$(dirname "$0")/flowlib.sh"

# The prompt in dialog units (template 2001) and its password field.
tw=170 th=96 fx=71 fy=45 fw=80 fh=14

# Pictures larger than the prompt, so that they show all round it.
flow_pictures KARO24.BMP VERL08.BMP
flow_no_pace
flow_control_ini 'ScreenSaver.Tessaline|Speed=8' 'ScreenSaver.Tessaline|PWProtected=1' \
  "ScreenSaver|Password=$("$flow_scramble" geheim)"

# The columns of the field that hold something dark: the caret takes one,
# every masked character a few more.
field_columns() {
  local cx cy cw ch left top right bottom
  read -r cx cy cw ch < <(flow_client_rect $1 $2 $3 $4)
  read -r left top < <(flow_du $cx $cy $cw $ch $tw $th $fx $fy)
  read -r right bottom < <(flow_du $cx $cy $cw $ch $tw $th $((fx + fw)) $((fy + fh)))
  convert "$e2e_work/screen.png" -crop "$((right - left - 6))x$((bottom - top - 6))+$((left + 3))+$((top + 3))" +repage \
    -colorspace gray -depth 8 txt:- |
    awk 'NR > 1 { split($1, a, /[,:]/); split($2, v, /[(,]/); if (v[2] + 0 < 160) dark[a[1]] = 1 }
         END { print length(dark) }'
}

# Opens the prompt with KEY and checks that it sits in the middle, over the
# pictures, and that its field is empty: the key that woke the saver is
# not typed into it.
typed_wake_key=
open_prompt() {
  xdotool key "$1"
  prompt=$(flow_wait_active 5 "") || e2e_fail "\"$1\" brought no prompt"
  read -r x y w h <<<"$prompt"
  dx=$((e2e_width - w - 2 * x)) dy=$((e2e_height - h - 2 * y))
  [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] || e2e_fail "the ${w}x$h prompt at $x,$y is not in the middle of the screen"
  for point in $((x - 6)),$((y + h / 2)) $((x + w + 5)),$((y + h / 2)) $((x + w / 2)),$((y - 6)); do
    [ "$(e2e_pixel "${point%,*}" "${point#*,}")" != "#000000" ] || e2e_fail "no picture around the prompt at $point"
  done
  sleep 0.5
  e2e_screenshot
  columns=$(field_columns $x $y $w $h)
  if [ "$columns" -gt 2 ]; then
    typed_wake_key="$typed_wake_key \"$1\""
    xdotool key BackSpace BackSpace
    sleep 0.3
    e2e_screenshot
  fi
}

e2e_start /s
e2e_window >/dev/null
flow_wait_picture 10 || e2e_fail "no picture within 10 s"

open_prompt x
flow_keep_screenshot prompt $((x - 40)) $((y - 40)) $((w + 80)) $((h + 80))
xdotool type --delay 60 falsch
xdotool key Return
notice=$(flow_wait_active 5 "$prompt") || e2e_fail "a wrong password brought no notice"
read -r nx ny nw nh <<<"$notice"
[ "$nw" -lt "$e2e_width" ] || e2e_fail "the notice covers the screen"
flow_keep_screenshot notice $((x - 40)) $((y - 40)) $((nx + nw - x + 80)) $((ny + nh - y + 80))
xdotool key Return
for _ in $(seq 25); do
  e2e_screenshot
  [ -z "$(flow_active_rect)" ] && break
  sleep 0.2
done
[ -z "$(flow_active_rect)" ] || e2e_fail "Enter on the notice left a dialog open"
sleep 1
e2e_alive || e2e_fail "a wrong password ended the saver"

open_prompt space
xdotool type --delay 60 geheim
xdotool key Return
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "the right password: the saver gave $e2e_code, not exit code 0"
[ -z "$typed_wake_key" ] || e2e_fail "the keys that woke the saver were typed into the password field:$typed_wake_key"
echo "ok: the prompt, the notice for a wrong password, exit 0 for the right one"
