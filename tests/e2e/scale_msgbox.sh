#!/usr/bin/env bash
# screen: 2048x1536x24
# wm: none
# The message boxes with each of the four icons, at scale 1 and at scale 2
# (GDK_SCALE): in the middle of the screen and in the sixteen colours of
# the display only, at scale 2 the very pixels of scale 1, each a square
# of 2 x 2; a click on a button answers each ("Nein" the question). Kept as
# docs/screenshots/msgbox-NAME-scale2.png when the run asks for them.
. "$(dirname "$0")/flowlib.sh"

msgbox=${E2E_MSGBOX:?E2E_MSGBOX names the message-box program}
sixteen=" #000000 #000080 #0000FF #008000 #008080 #00FF00 #00FFFF #800000 #800080 #808000 #808080 #C0C0C0 #FF0000 "
sixteen+="#FF00FF #FFFF00 #FFFFFF "

# The box NAME with TEXT at SCALE: checked, kept in $e2e_work/NAME-SCALE.png
# and answered by a click, which must give ANSWER.
show_box() {
  local name=$1 text=$2 answer=$3 scale=$4 box x y w h dx dy colour cx cy cw ch buttons bw bh bx by
  e2e_scale=$scale
  GDK_SCALE=$scale "$msgbox" "$name" "$(printf '%s' "$text" | iconv -f UTF-8 -t CP1252)" 2>"$e2e_work/stderr" &
  e2e_pid=$!
  box=$(e2e_window)
  read -r x y w h < <(flow_wait_active_window "$box") || e2e_fail "the $name box at scale $scale is not active"
  dx=$((e2e_width - w - 2 * x)) dy=$((e2e_height - h - 2 * y))
  [ ${dx#-} -le "$scale" ] && [ ${dy#-} -le "$scale" ] ||
    e2e_fail "the ${w}x$h $name box at $x,$y is not in the middle of the screen at scale $scale"
  for colour in $(flow_colours $x $y $w $h); do
    [[ $sixteen == *" $colour "* ]] || e2e_fail "the $name box at scale $scale has the colour $colour"
  done
  convert "$e2e_work/screen.png" -crop "${w}x$h+$x+$y" +repage "$e2e_work/$name-$scale.png"
  [ "$scale" -gt 1 ] && flow_keep_screenshot "msgbox-$name" $x $y $w $h

  # The buttons are all there is in the lower half of the client area:
  # what is not white there. The last one's right end is "Nein" in the
  # question; the middle, the lone "OK".
  read -r cx cy cw ch < <(flow_client_rect $x $y $w $h)
  buttons=$(convert "$e2e_work/screen.png" -crop "${cw}x$((ch / 2))+$cx+$((cy + ch / 2))" +repage -alpha off \
    -fill '#010101' -opaque black -fill black -opaque white -fill white +opaque black -format '%@' info:)
  [[ $buttons =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "no buttons in the $name box at scale $scale"
  bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=$((cx + BASH_REMATCH[3])) by=$((cy + ch / 2 + BASH_REMATCH[4]))
  if [ "$name" = question ]; then
    flow_click $((bx + bw - 10 * scale)) $((by + bh / 2))
  else
    flow_click $((bx + bw / 2)) $((by + bh / 2))
  fi
  e2e_wait_exit 10
  [ "$e2e_code" = "$answer" ] || e2e_fail "a click on the $name box at scale $scale gave $e2e_code, not $answer"
}

while IFS='|' read -r -u 3 name answer text; do
  show_box "$name" "$text" "$answer" 1
  show_box "$name" "$text" "$answer" 2
  # Nearest neighbour: no pixel of scale 2 differs from its pixel of scale 1.
  convert "$e2e_work/$name-1.png" -sample 200% "$e2e_work/$name-1x2.png"
  differ=$(compare -metric AE "$e2e_work/$name-1x2.png" "$e2e_work/$name-2.png" null: 2>&1)
  [ "$differ" = 0 ] || e2e_fail "the $name box at scale 2 is not the one of scale 1 doubled: $differ pixels differ"
done 3<<'EOF'
stop|1|Die Einstellungen lassen sich nicht speichern.
question|7|Möchten Sie das Kennwort ändern?
exclamation|1|Dieses Thema ist in der Hilfedatei nicht vorhanden.
information|1|Das Kennwort ist gespeichert.
EOF
echo "ok: the four boxes centred in sixteen colours at scales 1 and 2, doubled pixel for pixel, answered by clicks"
