#!/usr/bin/env bash
# screen: 2560x1600x24
# wm: none
# Where the scale of the program's windows comes from, the first that has
# one: platform.ini ([Display] Scale, a whole number from 1 to 8), then
# GDK_SCALE, then Xft.dpi of the X resources (96 dots an inch a step),
# then the screen's width (2 from 2,000 pixels on, as here). A Scale of 0,
# -1, 100 or letters is none, and the next source decides. Read off the
# configuration dialog: its X window as large as at scale 1 times the
# scale, and its pixels those of scale 1, each a square. The saver (/s)
# keeps scale 1 whatever is set.
. "$(dirname "$0")/flowlib.sh"

flow_pictures VERL08.BMP
flow_no_pace
ini=$(cat "$TESSALINE_WINDIR/platform.ini")

# Opens the dialog with platform.ini's Scale, GDK_SCALE and Xft.dpi ("-":
# none), checks that it is WANT times as large as at scale 1 (once that is
# known), and keeps its pixels in $e2e_work/dialog.png.
open_dialog() {
  local scale=$1 gdk=$2 dpi=$3 want=$4 window x y w h
  printf '%s\n' "$ini" >"$TESSALINE_WINDIR/platform.ini"
  [ "$scale" != - ] && printf 'Scale=%s\n' "$scale" >>"$TESSALINE_WINDIR/platform.ini"
  xrdb -remove
  [ "$dpi" != - ] && printf 'Xft.dpi:\t%s\n' "$dpi" | xrdb -nocpp -merge
  if [ "$gdk" = - ]; then unset GDK_SCALE; else export GDK_SCALE=$gdk; fi
  e2e_start /c
  e2e_scale=$want
  window=$(e2e_window)
  read -r x y w h < <(e2e_geometry "$window")
  [ -z "${base_w:-}" ] || [ "$w $h" = "$((want * base_w)) $((want * base_h))" ] ||
    e2e_fail "Scale=$scale, GDK_SCALE=$gdk, Xft.dpi $dpi: a ${w}x$h dialog, not $want times ${base_w}x$base_h"
  flow_wait_active_window "$window" >/dev/null || e2e_fail "the dialog (Scale=$1, GDK_SCALE=$2, Xft.dpi $3) is not active"
  convert "$e2e_work/screen.png" -crop "${w}x$h+$x+$y" +repage "$e2e_work/dialog.png"
  caption=$(flow_caption_text_width $x $y $w $h)
  xdotool key Escape
  e2e_wait_exit 10
  [ "$e2e_code" = 1 ] || e2e_fail "Esc ended the dialog with $e2e_code, not exit code 1"
}

# Scale 1 from platform.ini, though the screen's width would give 2: the
# caption's text as wide as the system font draws it.
open_dialog 1 - - 1
title=$("$flow_text_width" "Lumarix: Tessaline")
[ "$caption" -le "$title" ] && [ "$caption" -ge $((title - 4)) ] ||
  e2e_fail "with Scale=1 the caption's text is $caption pixels wide, not the $title of scale 1"
read -r base_w base_h < <(identify -format '%w %h' "$e2e_work/dialog.png")
mv "$e2e_work/dialog.png" "$e2e_work/base.png"

table="Scale | GDK_SCALE | Xft.dpi | scale"
while IFS='|' read -r -u 3 scale gdk dpi want; do
  open_dialog "$scale" "$gdk" "$dpi" "$want"
  table+=$'\n'"$scale | $gdk | $dpi | $want"
  convert "$e2e_work/base.png" -sample "$((want * 100))%" "$e2e_work/want.png"
  differ=$(compare -metric AE "$e2e_work/want.png" "$e2e_work/dialog.png" null: 2>&1)
  [ "$differ" = 0 ] ||
    e2e_fail "Scale=$scale, GDK_SCALE=$gdk, Xft.dpi $dpi: $differ pixels differ from those of scale 1 as squares"
done 3<<'EOF'
3|2|192|3
-|3|288|3
-|1|288|1
-|-|288|3
-|-|96|1
-|-|192|2
-|-|-|2
0|-|-|2
-1|-|-|2
100|-|-|2
zwei|-|-|2
9|-|-|2
0|3|-|3
-|0|288|3
-|abc|-|2
EOF

# The saver keeps the screen's pixels whatever is set: the 640 x 480
# picture shows at its size in the middle of the screen.
printf '%s\nScale=2\n' "$ini" >"$TESSALINE_WINDIR/platform.ini"
printf 'Xft.dpi:\t192\n' | xrdb -nocpp -merge
export GDK_SCALE=2
e2e_start /s
flow_wait_picture 10 || e2e_fail "the saver with Scale=2 showed no picture in the middle of the screen"
shown=$(convert "$e2e_work/screen.png" -alpha off -bordercolor black -border 1 -format '%@' info:)
[ "$shown" = "640x480+961+561" ] || e2e_fail "the saver with Scale=2 showed its 640 x 480 picture as $shown"
xdotool key shift
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "a key ended the saver with $e2e_code, not 0"
table+=$'\n'"2 | 2 | 192 | 1 (the saver)"

echo "$table"
echo "ok: platform.ini, then GDK_SCALE, then Xft.dpi, then the screen's width; a Scale of 0, -1, 100 or letters counts as none"
