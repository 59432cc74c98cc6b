#!/usr/bin/env bash
# The password prompt's frame over the pictures, where the lock draws it:
# Alt+Space opens its system menu there, whose Close is grey and refuses
# both its letter and Enter; "Verschieben" and the arrow keys move the
# prompt over the pictures; the right password still ends the saver.
. "$(dirname "$0")/flowlib.sh"

flow_pictures KARO24.BMP VERL08.BMP
flow_no_pace
flow_control_ini 'ScreenSaver.Tessaline|Speed=8' 'ScreenSaver.Tessaline|PWProtected=1' \
  "ScreenSaver|Password=$("$flow_scramble" geheim)"

e2e_start /s
e2e_window >/dev/null
flow_wait_picture 10 || e2e_fail "no picture within 10 s"
windows=$(e2e_windows)
xdotool key x
prompt=$(flow_wait_active 5 "") || e2e_fail "a key brought no prompt"
read -r x y w h <<<"$prompt"
sleep 0.5

# The menu opens below the prompt's box, drawn inside the lock: no window
# of its own comes up.
xdotool key alt+space
sleep 0.7
e2e_screenshot
[ "$(e2e_windows)" = "$windows" ] || e2e_fail "the prompt's system menu came up in a window of its own"
menu_left=$((x + 4)) menu_top=$((y + 23))
chosen=$(flow_count_colour '#000080' $((menu_left + 2)) $((menu_top + 2)) 60 14)
[ "$chosen" -ge 200 ] || e2e_fail "no system menu with its first entry chosen below the prompt's box ($chosen dark blue pixels)"
# The grey "Schliessen" is refused by its letter and by Enter.
xdotool key s sleep 0.3 key End sleep 0.3 key Return
sleep 0.7
e2e_alive || e2e_fail "the grey Close ended the saver"
e2e_screenshot
[ "$(flow_active_rect)" = "$prompt" ] || e2e_fail "the grey Close closed the prompt"
xdotool key Escape
sleep 0.5

# "Verschieben" and two presses of Right move the prompt by 16 pixels.
xdotool key alt+space sleep 0.5 key v sleep 0.5 key Right sleep 0.1 key Right sleep 0.1 key Return
moved=$(flow_wait_active 5 "$prompt") || e2e_fail "Verschieben did not move the prompt"
[ "$moved" = "$((x + 16)) $y $w $h" ] || e2e_fail "the prompt moved to $moved, not 16 pixels right of $prompt"

xdotool type --delay 60 geheim
xdotool key Return
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "the right password after moving the prompt gave $e2e_code, not exit code 0"
echo "ok: the prompt's menu inside the lock, its grey Close refused, the prompt moved by the keyboard"
