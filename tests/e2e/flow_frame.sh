#!/usr/bin/env bash
# also at scale: 2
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
# Moves below are in the program's pixels times s, so that they are whole
# ones at any scale.
s=$e2e_scale
caption_y=$((y + 12 * s))

# The caption, held 30 pixels from the window's left, dragged 40 down and
# out of the window to the left, one screen pixel beyond 30 of the
# program's: the pointer then stands in the program's 31st pixel left of
# the window, and the window goes 61 left. An outline follows, four bands
# of the program above the dialog, and the dialog waits.
xdotool mousemove $((x + 30 * s)) $caption_y sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((x + 10 * s)) $((caption_y + 20 * s)) sleep 0.2 \
  mousemove $((x - 30 * s - 1)) $((caption_y + 40 * s))
sleep 0.7
bands=$(($(count_windows) - 1))
[ "$bands" -eq 4 ] || e2e_fail "dragging the caption shows $bands windows more, not the four bands of an outline"
read -r mx my _ _ < <(e2e_geometry "$dialog")
[ "$mx $my" = "$x $y" ] || e2e_fail "the dialog moved to $mx,$my before the button went up"
e2e_screenshot
to_x=$((x - 61 * s)) to_y=$((y + 40 * s))
# Over the black desktop the outline is white on every other pixel: its
# bottom band, 4 pixels high.
black=$(flow_count_colour '#000000' $to_x $((to_y + h - 4 * s)) $((40 * s)) $((4 * s)))
[ "$black" -le $((100 * s * s)) ] ||
  e2e_fail "no outline below the dialog's new place ($black of $((160 * s * s)) pixels black)"
flow_keep_screenshot frame-drag $((x - 70 * s)) $((y - 10 * s)) $((w + 80 * s)) $((h + 60 * s))
xdotool mouseup 1
got=$(wait_at "$dialog" $to_x $to_y) || e2e_fail "after the drag the dialog stands at $got, not $to_x,$to_y"
[ "$(count_windows)" -eq 1 ] || e2e_fail "the outline stayed after the drag"
x=$to_x y=$to_y
flow_wait_active_window "$dialog" >/dev/null || e2e_fail "after the drag the dialog is not the active window"

# Esc during a drag leaves the dialog where it was.
caption_x=$((x + w / 2)) caption_y=$((y + 12 * s))
xdotool mousemove $caption_x $caption_y sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((caption_x + 50 * s)) $((caption_y + 50 * s))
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
  openbox | xfwm4) flow_click $((x + 12 * s)) $((y + 12 * s)) ;;
  *) xdotool key alt+space ;;
esac
menu=$(e2e_new_window "$before") || e2e_fail "Alt+Space opened no system menu"
read -r menu_x menu_y menu_w menu_h < <(e2e_geometry "$menu")
[ "$menu_x $menu_y" = "$((x + 4 * s)) $((y + 23 * s))" ] || e2e_fail "the system menu opened at $menu_x,$menu_y, not below the box"
sleep 0.3
e2e_screenshot
flow_keep_screenshot sysmenu $((x - 4 * s)) $((y - 4 * s)) $((menu_w + 200 * s)) $((menu_h + 60 * s))
# "Verschieben" by its letter, then the arrow keys: 8 pixels a press.
xdotool key v
flow_window_gone "$menu" || e2e_fail "\"v\" left the system menu open"
sleep 0.3
xdotool key Left sleep 0.1 key Left sleep 0.1 key Left sleep 0.1 key Down sleep 0.1 key Return
got=$(wait_at "$dialog" $((x - 24 * s)) $((y + 8 * s))) ||
  e2e_fail "Verschieben and the arrows moved the dialog to $got, not $((x - 24 * s)),$((y + 8 * s))"
x=$((x - 24 * s)) y=$((y + 8 * s))

# A click on the box opens the menu; a click on its second entry,
# "Schliessen", ends the dialog as "Abbrechen" does.
before=$(e2e_windows)
flow_click $((x + 12 * s)) $((y + 12 * s))
menu=$(e2e_new_window "$before") || e2e_fail "a click on the box opened no system menu"
read -r menu_x menu_y menu_w menu_h < <(e2e_geometry "$menu")
flow_click $((menu_x + 30 * s)) $((menu_y + menu_h - 12 * s))
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "\"Schliessen\" in the system menu gave $e2e_code, not exit code 1"
[ ! -e "$TESSALINE_WINDIR/control.ini" ] || e2e_fail "closing the dialog wrote control.ini"

# A double-click on the box ends it too.
start_dialog
flow_double_click $((x + 12 * s)) $((y + 12 * s))
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "a double-click on the box gave $e2e_code, not exit code 1"
echo "ok: dragged with an outline, Esc, Alt+Space and Verschieben with arrows, Schliessen, double-click"
