#!/usr/bin/env bash
# monitors: 1024x768,800x600
# Today's photos on the two-monitor rig, as a lock: a PNG photo of
# 1500 x 3000 fits the primary monitor exactly (384 x 768, centred) and the
# second monitor shows it too; then, with only hostile files in the
# directory (cut short, or claiming 100000 x 100000 or 65535 x 65535 in a
# few bytes), round after round stays black and the lock holds until
# the password.
. "$(dirname "$0")/locklib.sh"

photos() {  # the settings, then a fresh directory of pictures
  lock_setup Speed=8 AllFormats=1 FitToScreen=1
  rm -f "$e2e_work/pictures"/*
}

photos
convert -size 1500x3000 gradient:orange-green "$e2e_work/pictures/HOCH.PNG" || e2e_fail "convert failed"
lock_start
lock_holds "with a fitted photo"
e2e_screenshot
read -r box < <(convert "$e2e_work/screen.png" -crop 1024x768+0+0 +repage -fuzz 2% -format '%@' info:)
[ "$box" = "384x768+320+0" ] || e2e_fail "the photo shows as $box on the primary, not fitted as 384x768+320+0"
matches=$(lock_x mirror-matches)
[ "$matches" -ge 390 ] || e2e_fail "the second monitor shows the primary's picture at only $matches of 400 points"
lock_unlock "with a fitted photo"

photos
convert -size 300x200 plasma: "$e2e_work/half.jpg" || e2e_fail "convert failed"
head -c "$(($(stat -c %s "$e2e_work/half.jpg") / 2))" "$e2e_work/half.jpg" >"$e2e_work/pictures/HALB.JPG"
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x02\x00\x00\x00' \
  >"$e2e_work/pictures/RIESIG.PNG"
printf 'GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00;' \
  >"$e2e_work/pictures/SCHIRM.GIF"
e2e_start /s
e2e_window >/dev/null
sleep 18  # the first round and two more
lock_holds "after three rounds of hostile files"
e2e_screenshot
[ "$(convert "$e2e_work/screen.png" -crop 1024x768+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] ||
  e2e_fail "a hostile file showed something on the primary"
lock_unlock "after hostile files"
echo "ok: the photo fitted as $box on the primary, mirrored at $matches of 400 points; hostile files stayed black"
