#!/usr/bin/env bash
# Pictures that ImageMagick writes as 8-bit run-length BMP files at odd
# widths, where its runs go on past the end of every row: with the header of
# 40 bytes and with its default one of 124, with many colours and with few.
# Each one alone in the picture directory shows in the middle of the screen
# pixel for pixel as ImageMagick reads the file.
. "$(dirname "$0")/flowlib.sh"

mkdir -p "$e2e_work/pictures"
printf '[Drives]\nC=%s\n' "$e2e_work/pictures" >"$TESSALINE_WINDIR/platform.ini"
flow_no_pace

# The 32-bit little-endian number at OFFSET of FILE.
le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }

shown=0
for picture in "161x101 200 BMP3" "97x61 200 BMP" "255x37 12 BMP3" "33x21 12 BMP"; do
  read -r size colours format <<<"$picture"
  w=${size%x*} h=${size#*x}
  rm -f "$e2e_work/pictures/"*
  file="$e2e_work/pictures/BILD.BMP"
  convert -size "$size" -seed "$w" plasma:fractal -colors "$colours" -compress RLE "$format:$file" ||
    e2e_fail "convert could not write $picture"
  [ "$(le32 "$file" 30)" = 1 ] || e2e_fail "ImageMagick wrote $picture without 8-bit run-length data"

  e2e_start /s
  flow_wait_picture 10 || e2e_fail "the $size picture ($format, $colours colours) did not show within 10 s"
  sleep 0.3
  e2e_screenshot
  x=$((e2e_width / 2 - w / 2)) y=$((e2e_height / 2 - h / 2))
  convert "$e2e_work/screen.png" -crop "${w}x$h+$x+$y" +repage -depth 8 "rgb:$e2e_work/shown.rgb"
  convert "$file" -depth 8 "rgb:$e2e_work/expected.rgb"
  if ! cmp -s "$e2e_work/shown.rgb" "$e2e_work/expected.rgb"; then
    differing=$(cmp -l "$e2e_work/shown.rgb" "$e2e_work/expected.rgb" 2>/dev/null | wc -l)
    e2e_fail "the $size picture ($format, $colours colours) at $x,$y differs from ImageMagick's reading in $differing bytes"
  fi
  xdotool key shift
  e2e_wait_exit 10
  [ "$e2e_code" = 0 ] || e2e_fail "a key ended the saver with $e2e_code, not 0"
  shown=$((shown + 1))
done
echo "ok: $shown run-length pictures by ImageMagick showed pixel for pixel"
