#!/usr/bin/env bash
# Help from the change-password dialog: in "/c", protection on (Alt+W),
# "Kennwort einstellen..." (Alt+K), then F1 opens the help viewer on topic
# 9000, whose title its caption shows; Esc closes the viewer, Esc the
# change-password dialog, and the configuration dialog is active again.
. "$(dirname "$0")/flowlib.sh"

flow_pictures VERL08.BMP
flow_no_pace
help_file=$(dirname "$e2e_tessaline")/TESSALINE.HLP
[ -f "$help_file" ] || e2e_fail "no help file beside the program ($help_file)"
# The title of topic 9000, as the help file has it, in code page 1252.
title=$(sed -n 's/^@9000 //p' "$help_file" | iconv -f UTF-8 -t CP1252)
[ -n "$title" ] || e2e_fail "the help file has no topic 9000"
title_width=$("$flow_text_width" "$title")

e2e_start /c
config=$(e2e_window)
config_rect=$(flow_wait_active_window "$config") || e2e_fail "the configuration dialog is not active"
xdotool key alt+w
sleep 0.5
before=$(e2e_windows)
xdotool key alt+k
change=$(e2e_new_window "$before") || e2e_fail "Alt+K opened no change-password dialog"
change_rect=$(flow_wait_active_window "$change") || e2e_fail "the change-password dialog is not active"

before=$(e2e_windows)
xdotool key F1
viewer=$(e2e_new_window "$before") || e2e_fail "F1 opened no window"
read -r x y w h < <(e2e_geometry "$viewer")
[ "$w" -ge 400 ] && [ "$h" -ge 300 ] || e2e_fail "F1 opened a ${w}x$h window, not the help viewer"
sleep 0.5
e2e_screenshot
caption=$(flow_caption_text_width $x $y $w $h)
[ "$caption" -le "$title_width" ] && [ "$caption" -ge $((title_width - 4)) ] ||
  e2e_fail "the viewer's caption text is $caption pixels wide; the title of topic 9000 takes $title_width"
flow_keep_screenshot help $x $y $w $h
e2e_alive || e2e_fail "the program ended"

xdotool key Escape
flow_window_gone "$viewer" || e2e_fail "Esc did not close the help viewer"
[ "$(flow_wait_active_window "$change")" = "$change_rect" ] || e2e_fail "after the viewer the change-password dialog is not active"
xdotool key Escape
flow_window_gone "$change" || e2e_fail "Esc did not close the change-password dialog"
[ "$(flow_wait_active_window "$config")" = "$config_rect" ] || e2e_fail "after the change-password dialog the configuration dialog is not active"
e2e_windows | grep -qx "$config" || e2e_fail "the configuration dialog went too"

xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "Esc in the configuration dialog gave $e2e_code, not exit code 1"
[ ! -e "$TESSALINE_WINDIR/control.ini" ] || e2e_fail "cancelling everything wrote control.ini"
echo "ok: F1 showed \"$(iconv -f CP1252 -t UTF-8 <<<"$title")\" ($caption of $title_width pixels); Esc closed each window"
