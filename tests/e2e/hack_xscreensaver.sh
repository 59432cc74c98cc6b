#!/usr/bin/env bash
# wm: none
# The real xscreensaver runs tessaline-hack: with a ~/.xscreensaver that
# names it, "xscreensaver-command -activate" shows a sample picture over the
# whole screen and its wipes run; "-deactivate" ends it and leaves no
# process of it. xscreensaver runs no hack as root, so it and its hack run
# as an unprivileged user, as users run them.
. "$(dirname "$0")/locklib.sh"
hack=${E2E_HACK:?E2E_HACK names tessaline-hack}
command -v xscreensaver >/dev/null || e2e_fail "xscreensaver is not installed"

home="$e2e_work/home"
mkdir -p "$home/windir" "$home/pictures"
cp "$e2e_samples"/KARO24.BMP "$e2e_samples"/VERL08.BMP "$home/pictures/" || e2e_fail "no sample pictures"
printf '[Drives]\nC=%s\n' "$home/pictures" >"$home/windir/platform.ini"
printf '[ScreenSaver.Tessaline]\r\nSpeed=8\r\nPath=C:\\\r\n' >"$home/windir/control.ini"
cat >"$home/.xscreensaver" <<EOT
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
splash:		False
fade:		False
unfade:		False
programs:	"Tessaline"  $hack -root \\n
EOT
chmod 755 "$e2e_work"
chown -R 65534:65534 "$home"
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$home" TESSALINE_WINDIR="$home/windir" "$@"; }

as_user xscreensaver -no-splash >"$e2e_work/xscreensaver.log" 2>&1 &
daemon=$!
trap 'kill $daemon 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 50); do as_user xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.2; done
e2e_desktop "$lock_desktop"
as_user xscreensaver-command -activate >/dev/null || e2e_fail "xscreensaver-command -activate failed"

# A picture in the middle, black around it once its wipe has run.
centre="$((e2e_width / 2)),$((e2e_height / 2))"
for _ in $(seq 100); do
  c=$(lock_x pixel "${centre%,*}" "${centre#*,}")
  [ "$c" != "#000000" ] && [ "$c" != "#$lock_desktop" ] && break
  sleep 0.2
done
[ "$c" != "#000000" ] && [ "$c" != "#$lock_desktop" ] || e2e_fail "no picture in the middle of the screen ($c)"
pgrep -u 65534 -f "$hack" >/dev/null || e2e_fail "xscreensaver runs no tessaline-hack"
e2e_wait_colour '#000000' 10 0,0 "$((e2e_width - 1)),$((e2e_height - 1))" || e2e_fail "the corners are not black"
# The next round's wipe blacks the picture out before the next one. A point
# that a wipe blacks last is black for a frame only, so five points of the
# smaller sample are watched.
cx=$((e2e_width / 2)) cy=$((e2e_height / 2))
lock_x wait-pixel 000000 20000 "$cx,$cy" "$((cx - 100)),$((cy - 75))" "$((cx + 100)),$((cy - 75))" \
  "$((cx - 100)),$((cy + 75))" "$((cx + 100)),$((cy + 75))" >/dev/null ||
  e2e_fail "no wipe went over the picture within 20 s"

as_user xscreensaver-command -deactivate >/dev/null || e2e_fail "xscreensaver-command -deactivate failed"
for _ in $(seq 50); do pgrep -f "$hack" >/dev/null || break; sleep 0.1; done
pgrep -f "$hack" >/dev/null && e2e_fail "tessaline-hack is left after -deactivate"
echo "ok: xscreensaver showed the pictures through tessaline-hack and ended it"
