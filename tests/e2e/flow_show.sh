#!/usr/bin/env bash
# The show as it runs on a full-HD screen with the pace of the wipes on (the
# default): the first round, wipe included, is done within 2.5 s of the
# start and leaves a sample picture in the middle of a black screen; with
# Speed=8 the next round starts about 8 s after the start. Prints what it
# measured: when the wipe began and ended and when the picture came.
# screen: 1920x1080x24
. "$(dirname "$0")/flowlib.sh"

# Pictures that reach their own edges with colour, so that the bounding box
# of what is not black is the picture.
pictures="KARO24.BMP STRF08.BMP VERL04.BMP"
flow_pictures $pictures
sizes=$(for p in $pictures; do identify -format '%wx%h\n' "$e2e_samples/$p"; done)
flow_control_ini 'ScreenSaver.Tessaline|Speed=8'

# The first wipe goes over what the screen showed before: make that a
# colour, so that the wipe can be seen.
root='4080C0'
e2e_desktop "$root"
"$flow_wipe_watch" 12 >"$e2e_work/timeline" &
watch_pid=$!
sleep 0.3
start=$(flow_now_ms)
e2e_start /s

flow_wait_picture 5 "#$root" || e2e_fail "no picture within 5 s of the start"
e2e_alive || e2e_fail "the saver ended by itself"
cp "$e2e_work/screen.png" "$e2e_work/first.png"
read -r box < <(convert "$e2e_work/first.png" -format '%@' info:)
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "no picture on the screen ($box)"
w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
grep -qx "${w}x$h" <<<"$sizes" || e2e_fail "what is not black is ${w}x$h at $x,$y: no whole sample picture"
left=$x right=$((e2e_width - x - w)) top=$y bottom=$((e2e_height - y - h))
[ $((left - right)) -ge -1 ] && [ $((left - right)) -le 1 ] && [ $((top - bottom)) -ge -1 ] && [ $((top - bottom)) -le 1 ] ||
  e2e_fail "the ${w}x$h picture is not centred: $left left, $right right, $top above, $bottom below"
for corner in 0,0 $((e2e_width - 1)),0 0,$((e2e_height - 1)) $((e2e_width - 1)),$((e2e_height - 1)); do
  colour=$(e2e_pixel "${corner%,*}" "${corner#*,}")
  [ "$colour" = "#000000" ] || e2e_fail "the corner $corner shows $colour, not black"
done
flow_keep_screenshot show 0 0 "$e2e_width" "$e2e_height"

wait "$watch_pid"
e2e_alive || e2e_fail "the saver ended by itself"

# The timeline: "ms black-per-mille centre" at every change.
read -r wipe_start wipe_end picture_at < <(awk -v root="$root" '
  !began && $2 > 0 { began = $1 }
  began && !shown && $3 != "000000" && $3 != root { shown = $1; print began, last, shown; exit }
  { last = $1 }' "$e2e_work/timeline")
[ -n "${picture_at:-}" ] || e2e_fail "the wipe watch did not see the first picture come"
first=$((picture_at - start))
echo "first round: wipe from $((wipe_start - start)) ms to $((wipe_end - start)) ms after the start" \
  "($((wipe_end - wipe_start)) ms), picture at $first ms"
[ "$first" -le 2500 ] || e2e_fail "the first picture came $first ms after the start, later than 2500 ms"

# The next round: its wipe blacks out more of the screen than the first
# picture left black, about Speed seconds after the window was made, not
# after the first picture.
next=$(awk -v after=$((start + 7000)) '$1 < after { level = $2; next } $2 > level { print $1; exit }' \
  "$e2e_work/timeline")
[ -n "$next" ] || e2e_fail "no wipe over the first picture in the 12 s after the start: no second round"
second=$((next - start))
echo "second round: its wipe began $second ms after the start"
[ "$second" -ge 7500 ] && [ "$second" -le 10000 ] || e2e_fail "the second round came $second ms after the start, not after about 8 s"

xdotool key shift
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "a key ended the saver with $e2e_code, not 0"
echo "ok: first picture after $first ms, centred; the next round after $second ms"
