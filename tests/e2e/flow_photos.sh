#!/usr/bin/env bash
# Today's photos on a full-HD screen: a directory holding only a JPEG file
# of 4000 x 2000, stored on its side with its EXIF orientation saying so.
# With AllFormats=1 and FitToScreen=1 the saver shows it upright and fitted
# exactly: 1920 x 960, centred, touching both sides of the screen.
# screen: 1920x1080x24
. "$(dirname "$0")/flowlib.sh"

mkdir -p "$e2e_work/pictures"
printf '[Drives]\nC=%s\n' "$e2e_work/pictures" >"$TESSALINE_WINDIR/platform.ini"
flow_no_pace
# Upright: red at the top, blue at the bottom; stored turned a quarter to
# the left, with orientation 6 (turn it right to show it). ImageMagick writes
# the orientation only into EXIF that exists, so the file starts with some.
convert -size 4000x2000 gradient:red-blue -rotate -90 -quality 95 "$e2e_work/plain.jpg" ||
  e2e_fail "convert could not write the photo"
{
  printf '\xff\xd8\xff\xe1\x00\x22Exif\x00\x00II*\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00'
  tail -c +3 "$e2e_work/plain.jpg"
} >"$e2e_work/seed.jpg"
convert "$e2e_work/seed.jpg" -orient RightTop "$e2e_work/pictures/FOTO.JPG" ||
  e2e_fail "convert could not turn the photo"
[ "$(identify -format '%wx%h %[orientation]' "$e2e_work/pictures/FOTO.JPG")" = "2000x4000 RightTop" ] ||
  e2e_fail "the photo is not stored on its side"
flow_control_ini 'ScreenSaver.Tessaline|Speed=3600' 'ScreenSaver.Tessaline|AllFormats=1' \
  'ScreenSaver.Tessaline|FitToScreen=1'

e2e_start /s
flow_wait_picture 10 || e2e_fail "no picture within 10 s of the start"
sleep 0.5
e2e_screenshot
read -r box < <(convert "$e2e_work/screen.png" -fuzz 2% -format '%@' info:)
[ "$box" = "1920x960+0+60" ] || e2e_fail "the photo shows as $box, not fitted as 1920x960+0+60"
top=$(e2e_pixel 960 70) bottom=$(e2e_pixel 960 1010)
[[ $top =~ ^#[E-F][0-9A-F]0[0-9A-F]{3}$ ]] || e2e_fail "the top of the photo is $top, not red: it is not upright"
[[ $bottom =~ ^#0[0-9A-F]{3}[E-F][0-9A-F]$ ]] || e2e_fail "the bottom of the photo is $bottom, not blue"
flow_keep_screenshot photo 0 0 "$e2e_width" "$e2e_height"
xdotool key space
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "the saver ended with $e2e_code, not 0"
echo "ok: the photo showed upright as $box"
