# Helpers for the flow scripts (flow_*.sh), on top of lib.sh. A flow runs
# under with-xvfb and gets, after lib.sh's three arguments, the password
# scrambler, the wipe watch and the text measure:
#
#   flow_NAME.sh TESSALINE SAMPLES_DIR POINTER_PROBE SCRAMBLER WIPE_WATCH TEXT_WIDTH
#
# Windows are found on screenshots: every window of the program is a native
# window of its class ("tessaline"), and the dialogs the saver owns (the password
# prompt and its notice) are drawn inside the saver's own window. What tells
# the windows apart is what the platform draws: the active window's frame
# and caption are dark blue (#000080), every other window's white, so the
# dark blue pixels of a screenshot outline the active window.
#
# At a scale of 2 or more (E2E_SCALE, see lib.sh) each of the program's
# pixels is a square of e2e_scale x e2e_scale on the screen; the helpers
# that count pixels of its drawing count them so.
. "$(dirname "$0")/lib.sh"

flow_scramble=${4:?the password scrambler}
flow_wipe_watch=${5:?the wipe watch}
flow_text_width=${6:?the text measure}

# Screenshots for the documentation, when the run asks for them:
#   TESSALINE_SCREENSHOTS=$PWD/docs/screenshots ctest -L e2e
flow_screenshots=${TESSALINE_SCREENSHOTS:-}

# The last screenshot of a failed flow is kept there, when the run asks:
#   TESSALINE_E2E_FAILED=/tmp/failed ctest -L e2e
eval "lib_$(declare -f e2e_fail)"
e2e_fail() {
  if [ -n "${TESSALINE_E2E_FAILED:-}" ] && [ -f "$e2e_work/screen.png" ]; then
    mkdir -p "$TESSALINE_E2E_FAILED"
    e2e_screenshot 2>/dev/null
    cp "$e2e_work/screen.png" "$TESSALINE_E2E_FAILED/$(basename "$0" .sh).png"
  fi
  lib_e2e_fail "$@"
}

# Writes control.ini from "section|key=value" arguments, in the order given.
flow_control_ini() {
  local entry section last=
  : >"$TESSALINE_WINDIR/control.ini"
  for entry in "$@"; do
    section=${entry%%|*}
    if [ "$section" != "$last" ]; then
      printf '[%s]\r\n' "$section" >>"$TESSALINE_WINDIR/control.ini"
      last=$section
    fi
    printf '%s\r\n' "${entry#*|}" >>"$TESSALINE_WINDIR/control.ini"
  done
}

# The value of KEY in SECTION of control.ini, without the line end.
flow_ini_value() {
  awk -v section="[$1]" -v key="$2" '
    { sub(/\r$/, "") }
    /^\[/ { in_section = tolower($0) == tolower(section); next }
    in_section && index($0, "=") { k = substr($0, 1, index($0, "=") - 1)
      if (tolower(k) == tolower(key)) { print substr($0, index($0, "=") + 1); exit } }
  ' "$TESSALINE_WINDIR/control.ini"
}

# Turns the pace of the wipes off: the flows that are not about the show
# need the saver to answer at once, not after a wipe.
flow_no_pace() { printf '[Display]\nPace=0\n' >>"$TESSALINE_WINDIR/platform.ini"; }

# Drive C: with copies of the named sample pictures (names in SAMPLES_DIR).
flow_pictures() {
  local picture
  mkdir -p "$e2e_work/pictures"
  for picture in "$@"; do
    cp "$e2e_samples/$picture" "$e2e_work/pictures/" || e2e_fail "no sample picture $picture"
  done
  printf '[Drives]\nC=%s\n' "$e2e_work/pictures" >"$TESSALINE_WINDIR/platform.ini"
}

flow_now_ms() { date +%s%3N; }

# Waits up to 10 s until window ID is no longer shown.
flow_window_gone() {
  for _ in $(seq 50); do
    e2e_windows | grep -qx "$1" || return 0
    sleep 0.2
  done
  return 1
}

# "x y w h" of the active window in the last screenshot, frame included, or
# nothing when no window has a dark blue frame. The outer frame line is
# black, one of the program's pixels outside the dark blue.
flow_active_rect() {
  local box w h x y s=$e2e_scale
  box=$(convert "$e2e_work/screen.png" -alpha off -fill '#010101' -opaque '#FFFFFF' \
    -fill white -opaque '#000080' -fill black +opaque white -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
  w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
  [ "$w" -ge $((40 * s)) ] && [ "$h" -ge $((20 * s)) ] || return 0
  echo "$((x - s)) $((y - s)) $((w + 2 * s)) $((h + 2 * s))"
}

# Waits up to SECONDS for an active window whose rectangle differs from
# NOT (a rectangle or ""), and prints it.
flow_wait_active() {
  local seconds=$1 not=$2 rect start=$SECONDS
  while :; do
    e2e_screenshot
    rect=$(flow_active_rect)
    [ -n "$rect" ] && [ "$rect" != "$not" ] && { echo "$rect"; return 0; }
    [ $((SECONDS - start)) -ge "$seconds" ] && return 1
    sleep 0.2
  done
}

# Waits up to 5 s until the native window ID is the active one and prints
# its rectangle.
flow_wait_active_window() {
  local rect
  rect=$(e2e_geometry "$1")
  for _ in $(seq 25); do
    e2e_screenshot
    [ "$(flow_active_rect)" = "$rect" ] && { echo "$rect"; return 0; }
    sleep 0.2
  done
  return 1
}

# Starts /c over one sample picture, unpaced, with protection PROTECTED
# (0 or 1): sets config to its X window.
flow_start_config_with() {
  flow_pictures VERL08.BMP
  flow_no_pace
  flow_control_ini "ScreenSaver.Tessaline|PWProtected=$1" 'ScreenSaver.Tessaline|Path=C:\'
  e2e_start /c
  config=$(e2e_window)
  sleep 0.5
}

# Opens the chooser from the active configuration dialog with Alt+B and
# waits until it is active: sets chooser (its X window) and chooser_rect.
flow_open_chooser() {
  local before
  before=$(e2e_windows)
  xdotool key alt+b
  chooser=$(e2e_new_window "$before") || e2e_fail "Alt+B opened no chooser"
  chooser_rect=$(flow_wait_active_window "$chooser") || e2e_fail "the chooser is not the active window"
}

# The colours down column X from Y0 to Y1 of the last screenshot, one
# "y #RRGGBB" a line.
flow_column() {
  convert "$e2e_work/screen.png" -crop "1x$(($3 - $2 + 1))+$1+$2" +repage -depth 8 txt:- |
    awk -v y0="$2" 'NR > 1 { split($1, a, /[,:]/); print a[2] + y0, toupper($3) }'
}

# "cx cy cw ch", the client area of the window with frame rectangle
# X Y W H: four of the program's pixels of frame (black, two of the
# frame's colour, black) all round, then the caption, a black line and the client area. The
# caption's depth is read down the right end of the caption, where no text
# reaches.
flow_client_rect() {
  local x=$1 y=$2 w=$3 h=$4 s=$e2e_scale top
  top=$(flow_column $((x + w - 6 * s)) $((y + 4 * s)) $((y + h - 5 * s)) | awk -v s="$s" '
    $2 == "#000000" && !line { line = 1; next }
    line && ++below >= s { print $1; exit }')
  [ -n "$top" ] || e2e_fail "no caption found in the window at $x,$y ${w}x$h"
  echo "$((x + 4 * s)) $top $((w - 8 * s)) $((y + h - 4 * s - top))"
}

# The colours along row Y from X0 to X1 of the last screenshot, one
# "x #RRGGBB" a line.
flow_row() {
  convert "$e2e_work/screen.png" -crop "$(($3 - $2 + 1))x1+$2+$1" +repage -depth 8 txt:- |
    awk -v x0="$2" 'NR > 1 { split($1, a, /[,:]/); print a[1] + x0, toupper($3) }'
}

# How wide the text in the caption of the active window X Y W H is drawn:
# the white pixels between the system menu box and the right end of the
# dark blue caption bar.
flow_caption_text_width() {
  local x=$1 y=$2 w=$3 h=$4 right=$(($1 + $3 - 6 * e2e_scale)) top bottom left box
  read -r top bottom < <(flow_column $right $y $((y + h - 1)) | awk '
    $2 == "#000080" { if (!start) start = $1; end = $1; next }
    start && end - start >= 9 { print start, end; exit }
    { start = 0 }')
  [ -n "${bottom:-}" ] || e2e_fail "no dark blue caption in the window at $x,$y ${w}x$h"
  left=$(flow_row $((top + 1)) $x $right | awk '$2 != "#000080" { left = $1 + 1 } END { print left }')
  box=$(convert "$e2e_work/screen.png" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$top" +repage \
    -alpha off -fill black +opaque '#FFFFFF' -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x ]] && echo "${BASH_REMATCH[1]}" || echo 0
}

# The screen point of dialog units (DX, DY) in a dialog of TW x TH dialog
# units whose client area is CX CY CW CH. Dialog units scale the same way
# over the whole client area, so the client area's size gives the scale.
# Counted in the program's pixels: the point is the top left of one.
flow_du() {
  local cx=$1 cy=$2 cw=$3 ch=$4 tw=$5 th=$6 dx=$7 dy=$8 s=$e2e_scale
  echo "$((cx + s * ((dx * (cw / s) + tw / 2) / tw))) $((cy + s * ((dy * (ch / s) + th / 2) / th)))"
}

# The middle of the control at X Y W H (dialog units) of such a dialog.
flow_du_centre() {
  local cx=$1 cy=$2 cw=$3 ch=$4 tw=$5 th=$6
  flow_du "$cx" "$cy" "$cw" "$ch" "$tw" "$th" $(($7 + $9 / 2)) $(($8 + ${10} / 2))
}

# How many pixels of COLOUR the rectangle X Y W H of the last screenshot has.
flow_count_colour() {
  convert "$e2e_work/screen.png" -crop "$4x$5+$2+$3" +repage -alpha off -fill '#010101' -opaque '#FFFFFF' \
    -fill white -opaque "$1" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

# The colours of the rectangle X Y W H of the last screenshot, "#RRGGBB"
# one a line, sorted.
flow_colours() {
  convert "$e2e_work/screen.png" -crop "$3x$4+$1+$2" +repage -alpha off -unique-colors -depth 8 txt:- |
    awk 'NR > 1 { print toupper($3) }' | sort -u
}

flow_click() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; }
flow_double_click() { xdotool mousemove "$1" "$2" sleep 0.1 click --repeat 2 --delay 80 1; }

# Keeps the rectangle X Y W H of the last screenshot (with a margin of
# MARGIN of the program's pixels where the screen has them) as
# docs/screenshots/NAME.png, at most 800 pixels wide, when the run asks for
# screenshots.
flow_keep_screenshot() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 margin=$((${6:-0} * e2e_scale)) resize=(-resize '800x>')
  [ -n "$flow_screenshots" ] || return 0
  mkdir -p "$flow_screenshots"
  # At a larger scale as NAME-scale2.png, say, its pixels as they are.
  [ "$e2e_scale" -gt 1 ] && { name=$name-scale$e2e_scale; resize=(); }
  x=$((x - margin)) y=$((y - margin)) w=$((w + 2 * margin)) h=$((h + 2 * margin))
  [ $x -lt 0 ] && { w=$((w + x)); x=0; }
  [ $y -lt 0 ] && { h=$((h + y)); y=0; }
  convert "$e2e_work/screen.png" -crop "${w}x$h+$x+$y" +repage "${resize[@]}" -strip \
    "PNG24:$flow_screenshots/$name.png" || e2e_fail "could not write the screenshot $name"
}

# Waits up to SECONDS until the middle of the screen shows neither black
# nor COLOUR (a picture, not the wipe nor what was there before).
flow_wait_picture() {
  local seconds=$1 not=${2:-#000000} start=$SECONDS centre
  while :; do
    e2e_screenshot
    centre=$(e2e_pixel $((e2e_width / 2)) $((e2e_height / 2)))
    [ "$centre" != "#000000" ] && [ "$centre" != "$not" ] && return 0
    [ $((SECONDS - start)) -ge "$seconds" ] && return 1
    sleep 0.2
  done
}

# The directory chooser (template SDIR, 213 x 126 dialog units) and its two
# lists, for the flows that walk it. They set chooser_client to "cx cy cw
# ch", the chooser's client area on the screen, once it is open.
flow_sdir_tw=213 flow_sdir_th=126
flow_files_du="5 26 68 90" flow_dirs_du="82 50 68 70"
chooser_client=

# "left top right bottom" on the screen of the inside of the list at X Y W
# H (dialog units), without its border and scroll bar.
flow_list_inside() {
  local left top right bottom s=$e2e_scale
  read -r left top < <(flow_du $chooser_client $flow_sdir_tw $flow_sdir_th "$1" "$2")
  read -r right bottom < <(flow_du $chooser_client $flow_sdir_tw $flow_sdir_th $(($1 + $3)) $(($2 + $4)))
  echo "$((left + 2 * s)) $((top + 2 * s)) $((right - 20 * s)) $((bottom - 2 * s))"
}

# How many lines of text that list shows in the last screenshot: runs of
# rows with dark pixels.
flow_list_lines() {
  local left top right bottom
  read -r left top right bottom < <(flow_list_inside "$@")
  convert "$e2e_work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -colorspace gray -threshold 50% -negate -scale "1x$((bottom - top))!" -depth 8 txt:- |
    awk 'NR > 1 { dark = $3 != "#000000"; if (dark && !was) lines++; was = dark } END { print lines + 0 }'
}

# Selects entry INDEX of the directory list from the keyboard (the list has
# the focus), finds its highlight on the screen and double-clicks it.
flow_walk() {
  local index=$1 left top right bottom row
  xdotool key Home
  for _ in $(seq "$index"); do xdotool key Down; done
  sleep 0.4
  e2e_screenshot
  read -r left top right bottom < <(flow_list_inside $flow_dirs_du)
  row=$(flow_column $((right - 4 * e2e_scale)) $top $bottom |
    awk '$2 == "#000080" { if (!first) first = $1; last = $1 } END { if (first) print int((first + last) / 2) }')
  [ -n "$row" ] || e2e_fail "no entry of the directory list is highlighted after Home and $index times Down"
  flow_double_click $((left + 15 * e2e_scale)) "$row"
  sleep 0.7
  e2e_screenshot
}
