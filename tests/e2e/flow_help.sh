#!/usr/bin/env bash
# also at scale: 2
# Help from the change-password dialog: in "/c", protection on (Alt+W),
# "Kennwort einstellen..." (Alt+K), then F1 opens the help viewer on topic
# 9000, whose title its caption shows, with its button bar. From "Inhalt"
# every topic is reached by Tab and Enter; a jump by a click, "Zurueck" and
# "Bisher" follow the path taken; a pop-up opens by Tab and Enter and by a
# click and a key closes it; the viewer is sized by its corner and opens
# there again. Esc closes the viewer, Esc the change-password dialog, and
# the configuration dialog is active again.
. "$(dirname "$0")/flowlib.sh"

flow_pictures VERL08.BMP
flow_no_pace
help_file=$(dirname "$e2e_tessaline")/TESSALINE.HLP
[ -f "$help_file" ] || e2e_fail "no help file beside the program ($help_file)"

# The title of a topic, as the help file has it, in code page 1252, and
# how wide the caption draws it.
title_of() { sed -n "s/^@$1 //p" "$help_file" | iconv -f UTF-8 -t CP1252; }
title_width() { echo $(($("$flow_text_width" "$(title_of "$1")") * e2e_scale)); }
# The topics the contents jump to, in the order of their text.
contents_jumps() {
  awk '/^@/ { topic = $1 } topic == "@1"' "$help_file" | tr '\n' ' ' |
    grep -o '\[\[[^]]*|[0-9][0-9]*\]\]' | sed 's/.*|\([0-9]*\)\]\]/\1/'
}

# Waits up to 5 s until the viewer's caption is as wide as topic N's title.
viewer_shows() {
  local want caption
  want=$(title_width "$1")
  for _ in $(seq 25); do
    e2e_screenshot
    read -r vx vy vw vh < <(e2e_geometry "$viewer")
    caption=$(flow_caption_text_width $vx $vy $vw $vh)
    [ "$caption" -le "$want" ] && [ "$caption" -ge $((want - 4 * e2e_scale)) ] && return 0
    sleep 0.2
  done
  echo "$caption of $want"
  return 1
}

# The box "x y w h" round the pixels of COLOUR in the viewer's page, below
# its caption and button bar, or nothing.
page_box() {
  local box s=$e2e_scale
  read -r vx vy vw vh < <(e2e_geometry "$viewer")
  box=$(convert "$e2e_work/screen.png" -crop "$((vw - 30 * s))x$((vh - 70 * s))+$((vx + 6 * s))+$((vy + 64 * s))" \
    +repage -alpha off -fill '#010101' -opaque '#FFFFFF' -fill white -opaque "$1" -fill black +opaque white \
    -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
  echo "$((vx + 6 * s + BASH_REMATCH[3])) $((vy + 64 * s + BASH_REMATCH[4])) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

e2e_start /c
s=$e2e_scale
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
[ "$w" -ge $((400 * s)) ] && [ "$h" -ge $((300 * s)) ] || e2e_fail "F1 opened a ${w}x$h window, not the help viewer"
got=$(viewer_shows 9000) || e2e_fail "the viewer's caption text is $got pixels wide, not the title of topic 9000"
# The button bar: a grey band of raised buttons under the caption.
grey=$(flow_count_colour '#C0C0C0' $((x + 4 * s)) $((y + 24 * s)) $((w - 8 * s)) $((30 * s)))
[ "$grey" -ge $((3000 * s * s)) ] || e2e_fail "no button bar under the viewer's caption ($grey grey pixels)"
flow_keep_screenshot help $x $y $w $h
e2e_alive || e2e_fail "the program ended"

# Every topic from "Inhalt": its jumps one after the other by Tab and Enter.
jumps=$(contents_jumps)
[ "$(echo "$jumps" | wc -w)" -ge 5 ] || e2e_fail "the contents have too few jumps: $jumps"
i=0
for topic in $jumps; do
  i=$((i + 1))
  xdotool key i
  got=$(viewer_shows 1) || e2e_fail "\"i\" did not show the contents ($got)"
  for _ in $(seq $i); do xdotool key Tab; done
  xdotool key Return
  got=$(viewer_shows "$topic") || e2e_fail "jump $i of the contents did not show topic $topic ($got)"
done

# A jump by a click: the contents' first one, green on the page.
xdotool key i
viewer_shows 1 >/dev/null || e2e_fail "\"i\" did not show the contents"
read -r gx gy gw gh < <(page_box '#008000')
[ -n "${gh:-}" ] || e2e_fail "no green jump on the contents page"
first=$(echo "$jumps" | head -n1)
flow_click $((gx + 10 * s)) $((gy + 5 * s))
got=$(viewer_shows "$first") || e2e_fail "a click on the first jump did not show topic $first ($got)"
# "Zurueck" goes back the way taken: the contents, then the last topic.
last=$(echo "$jumps" | tail -n1)
xdotool key z
got=$(viewer_shows 1) || e2e_fail "\"Zurueck\" after the click did not go back to the contents ($got)"
xdotool key z
got=$(viewer_shows "$last") || e2e_fail "\"Zurueck\" again did not go back to topic $last ($got)"
# "Bisher": the newest first; the second one is the contents.
before=$(e2e_windows)
xdotool key b
history=$(e2e_new_window "$before") || e2e_fail "\"Bisher\" opened no window"
sleep 0.3
xdotool key Down sleep 0.2 key Return
flow_window_gone "$history" || e2e_fail "Enter left \"Bisher\" open"
got=$(viewer_shows 1) || e2e_fail "the second entry of \"Bisher\" did not show the contents ($got)"

# A pop-up by Tab and Enter and by a click, in the topic about the viewer:
# its second hotspot.
xdotool key i
viewer_shows 1 >/dev/null || e2e_fail "\"i\" did not show the contents"
for _ in $(seq "$(echo "$jumps" | wc -w)"); do xdotool key Tab; done
xdotool key Return
viewer_shows "$last" >/dev/null || e2e_fail "the last jump did not show topic $last"
before=$(e2e_windows)
xdotool key Tab sleep 0.1 key Tab sleep 0.1 key Return
popup=$(e2e_new_window "$before") || e2e_fail "Tab, Tab and Enter opened no pop-up"
read -r px py pw ph < <(e2e_geometry "$popup")
[ "$pw" -lt "$w" ] || e2e_fail "the pop-up is ${pw} pixels wide, wider than the viewer"
xdotool key space
flow_window_gone "$popup" || e2e_fail "a key did not close the pop-up"
viewer_shows "$last" >/dev/null || e2e_fail "the key that closed the pop-up went on to the viewer"
e2e_screenshot
read -r fx fy fw fh < <(page_box '#000080')
[ -n "${fh:-}" ] || e2e_fail "the chosen pop-up is not marked on the page"
before=$(e2e_windows)
flow_click $((fx + fw / 2)) $((fy + fh / 2))
popup=$(e2e_new_window "$before") || e2e_fail "a click on the pop-up's word opened nothing"
sleep 0.3
e2e_screenshot
flow_keep_screenshot help-popup $((px - 20 * s)) $((py - 40 * s)) $((pw + 40 * s)) $((ph + 60 * s))
flow_click $((x + 20 * s)) $((y + h - 20 * s))
flow_window_gone "$popup" || e2e_fail "a click did not close the pop-up"
viewer_shows "$last" >/dev/null || e2e_fail "the click that closed the pop-up went on to the viewer"

# Sized by its bottom-right corner, 60 wider and 40 higher (the program's
# pixels).
read -r x y w h < <(e2e_geometry "$viewer")
xdotool mousemove $((x + w - 2 * s)) $((y + h - 2 * s)) sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((x + w + 30 * s)) $((y + h + 20 * s)) sleep 0.2 \
  mousemove $((x + w + 58 * s)) $((y + h + 38 * s)) sleep 0.5 mouseup 1
sized="$x $y $((w + 60 * s)) $((h + 40 * s))"
for _ in $(seq 25); do
  [ "$(e2e_geometry "$viewer")" = "$sized" ] && break
  sleep 0.2
done
[ "$(e2e_geometry "$viewer")" = "$sized" ] || e2e_fail "after sizing the viewer is $(e2e_geometry "$viewer"), not $sized"

xdotool key Escape
flow_window_gone "$viewer" || e2e_fail "Esc did not close the help viewer"
grep -q "^Window=$((x / s)),$((y / s)),$((w / s + 60)),$((h / s + 40))" "$TESSALINE_WINDIR/platform.ini" ||
  e2e_fail "platform.ini does not keep the viewer's place: $(grep -A1 Help "$TESSALINE_WINDIR/platform.ini")"
# Under twm the keyboard focus follows the pointer, which the sizing left
# where the viewer was.
if [ "${E2E_WM:-}" = twm ]; then
  read -r cx cy cw ch <<<"$change_rect"
  xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2))
fi
[ "$(flow_wait_active_window "$change")" = "$change_rect" ] || e2e_fail "after the viewer the change-password dialog is not active"
before=$(e2e_windows)
xdotool key F1
viewer=$(e2e_new_window "$before") || e2e_fail "F1 opened no viewer the second time"
sleep 0.3
[ "$(e2e_geometry "$viewer")" = "$sized" ] || e2e_fail "the viewer opened at $(e2e_geometry "$viewer"), not where it was left ($sized)"
xdotool key Escape
flow_window_gone "$viewer" || e2e_fail "Esc did not close the help viewer"

xdotool key Escape
flow_window_gone "$change" || e2e_fail "Esc did not close the change-password dialog"
[ "$(flow_wait_active_window "$config")" = "$config_rect" ] || e2e_fail "after the change-password dialog the configuration dialog is not active"
e2e_windows | grep -qx "$config" || e2e_fail "the configuration dialog went too"

xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "Esc in the configuration dialog gave $e2e_code, not exit code 1"
[ ! -e "$TESSALINE_WINDIR/control.ini" ] || e2e_fail "cancelling everything wrote control.ini"
echo "ok: topic 9000 with its buttons; $(echo "$jumps" | wc -w) topics from the contents; a jump, Zurueck and Bisher; a pop-up by keys and by a click; sized and kept"
