#!/usr/bin/env bash
# The frame of the configuration dialog, as Windows 3.1 had it: dragging
# the caption shows an outline and moves the window where it ends (the X
# window too); Esc during the drag leaves it; Alt+Space opens the system
# menu, "Verschieben" and the arrow keys move it; a click on the box opens
# the menu, whose "Schliessen" ends the dialog; a double-click on the box
# ends it as well.
. "$(dirname "$0")/flowlib.sh"

flow_pictures VERL08.BMP
flow_no_pace

# Waits up to 5 s until window ID stands at X Y.
wait_at() {
  local id=$1 want="$2 $3" got
  for _ in $(seq 25); do
    read -r gx gy _ _ < <(e2e_geometry "$id")
    got="$gx $gy"
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  echo "$got"
  return 1
}

# How many windows of the program show now.
count_windows() { e2e_windows | wc -l; }

start_dialog() {
  e2e_start /c
  dialog=$(e2e_window)
  flow_wait_active_window "$dialog" >/dev/null || e2e_fail "the configuration dialog is not active"
  read -r x y w h < <(e2e_geometry "$dialog")
}

start_dialog
caption_x=$((x + w / 2)) caption_y=$((y + 12))

# The caption dragged by 60 left and 40 down: an outline follows, four
# bands of the program above the dialog, and the dialog waits.
xdotool mousemove $caption_x $caption_y sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((caption_x - 30)) $((caption_y + 20)) sleep 0.2 mousemove $((caption_x - 60)) $((caption_y + 40))
sleep 0.7
bands=$(($(count_windows) - 1))
[ "$bands" -eq 4 ] || e2e_fail "dragging the caption shows $bands windows more, not the four bands of an outline"
read -r mx my _ _ < <(e2e_geometry "$dialog")
[ "$mx $my" = "$x $y" ] || e2e_fail "the dialog moved to $mx,$my before the button went up"
e2e_screenshot
# Over the black desktop the outline is white on every other pixel.
black=$(flow_count_colour '#000000' $((x - 60)) $((y + h + 36)) 40 4)
[ "$black" -le 100 ] || e2e_fail "no outline below the dialog's new place ($black of 160 pixels black)"
flow_keep_screenshot frame-drag $((x - 70)) $((y - 10)) $((w + 80)) $((h + 60))
xdotool mouseup 1
got=$(wait_at "$dialog" $((x - 60)) $((y + 40))) || e2e_fail "after the drag the dialog stands at $got, not $((x - 60)),$((y + 40))"
[ "$(count_windows)" -eq 1 ] || e2e_fail "the outline stayed after the drag"
x=$((x - 60)) y=$((y + 40))
flow_wait_active_window "$dialog" >/dev/null || e2e_fail "after the drag the dialog is not the active window"

# Esc during a drag leaves the dialog where it was.
caption_x=$((x + w / 2)) caption_y=$((y + 12))
xdotool mousemove $caption_x $caption_y sleep 0.2 mousedown 1 sleep 0.2 mousemove $((caption_x + 50)) $((caption_y + 50))
sleep 0.5
xdotool key Escape sleep 0.3 mouseup 1
sleep 0.7
got=$(wait_at "$dialog" $x $y) || e2e_fail "Esc during the drag left the dialog at $got, not $x,$y"
e2e_alive || e2e_fail "Esc during the drag ended the program"

# Alt+Space opens the system menu, a window of its own below the box.
# Window managers that take Alt+Space for their own menu (openbox, xfwm4)
# never let it reach the program; there a click on the box opens it.
before=$(e2e_windows)
case "${E2E_WM:-}" in
  openbox | xfwm4) flow_click $((x + 12)) $((y + 12)) ;;
  *) xdotool key alt+space ;;
esac
menu=$(e2e_new_window "$before") || e2e_fail "Alt+Space opened no system menu"
read -r menu_x menu_y menu_w menu_h < <(e2e_geometry "$menu")
[ "$menu_x $menu_y" = "$((x + 4)) $((y + 23))" ] || e2e_fail "the system menu opened at $menu_x,$menu_y, not below the box"
sleep 0.3
e2e_screenshot
flow_keep_screenshot sysmenu $((x - 4)) $((y - 4)) $((menu_w + 200)) $((menu_h + 60))
# "Verschieben" by its letter, then the arrow keys: 8 pixels a press.
xdotool key v
flow_window_gone "$menu" || e2e_fail "\"v\" left the system menu open"
sleep 0.3
xdotool key Left sleep 0.1 key Left sleep 0.1 key Left sleep 0.1 key Down sleep 0.1 key Return
got=$(wait_at "$dialog" $((x - 24)) $((y + 8))) || e2e_fail "Verschieben and the arrows moved the dialog to $got, not $((x - 24)),$((y + 8))"
x=$((x - 24)) y=$((y + 8))

# A click on the box opens the menu; a click on its second entry,
# "Schliessen", ends the dialog as "Abbrechen" does.
before=$(e2e_windows)
flow_click $((x + 12)) $((y + 12))
menu=$(e2e_new_window "$before") || e2e_fail "a click on the box opened no system menu"
read -r menu_x menu_y menu_w menu_h < <(e2e_geometry "$menu")
flow_click $((menu_x + 30)) $((menu_y + menu_h - 12))
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "\"Schliessen\" in the system menu gave $e2e_code, not exit code 1"
[ ! -e "$TESSALINE_WINDIR/control.ini" ] || e2e_fail "closing the dialog wrote control.ini"

# A double-click on the box ends it too.
start_dialog
flow_double_click $((x + 12)) $((y + 12))
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "a double-click on the box gave $e2e_code, not exit code 1"
echo "ok: dragged with an outline, Esc, Alt+Space and Verschieben with arrows, Schliessen, double-click"
