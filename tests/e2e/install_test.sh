#!/usr/bin/env bash
# `cmake --install` into a prefix of its own gives a program that runs from
# there as the desktop starts it: through bin/tessaline, from any working
# directory, showing the installed sample pictures, and finding its help
# file beside the real executable although it was started through the link.
# The manual page and the desktop entries are checked with the tools at
# hand.
#
#   install_test.sh CMAKE BUILD_DIR        (under with-xvfb)
cmake=${1:?cmake}
build=${2:?the build directory}
# lib.sh's own arguments; the program it is given is not the one tested.
set -- "$build/tessaline" "$build/samples" -
. "$(dirname "$0")/lib.sh"

prefix=$e2e_work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$e2e_work/install.log" 2>&1 ||
  { cat "$e2e_work/install.log" >&2; e2e_fail "cmake --install failed"; }

# The files, in their places.
link=$prefix/bin/tessaline
program=$prefix/libexec/tessaline/tessaline
[ -L "$link" ] || e2e_fail "bin/tessaline is no symbolic link"
[ "$(readlink -f "$link")" = "$(readlink -f "$program")" ] || e2e_fail "bin/tessaline points at $(readlink "$link")"
[ -x "$program" ] || e2e_fail "no program in libexec/tessaline"
[ -f "$prefix/libexec/tessaline/TESSALINE.HLP" ] || e2e_fail "no help file beside the program"
installed=$(ls "$prefix"/share/tessaline/samples/*.BMP 2>/dev/null | wc -l)
built=$(ls "$build"/samples/*.BMP | wc -l)
[ "$installed" -gt 0 ] && [ "$installed" = "$built" ] || e2e_fail "$installed of $built sample pictures installed"

for page in "$prefix/share/man/de/man1/tessaline.1" "$prefix/share/man/man1/tessaline.1"; do
  [ -f "$page" ] || e2e_fail "no manual page $page"
done
if command -v groff >/dev/null; then
  warnings=$(groff -k -man -Tutf8 -ww -z "$prefix/share/man/de/man1/tessaline.1" 2>&1)
  [ -z "$warnings" ] || e2e_fail "groff warns about the manual page: $warnings"
  text=$(groff -k -man -Tutf8 -P-cbou "$prefix/share/man/de/man1/tessaline.1" 2>/dev/null)
  for topic in /s /c EXIT-STATUS control.ini platform.ini '[Drives]' Pace=0 TESSALINE_WINDIR XDG_CONFIG_HOME \
    "xss-lock --transfer-sleep-lock -- tessaline /s" tessaline-idle.desktop Textkonsole verschleiert; do
    grep -qF -- "$topic" <<<"$text" || e2e_fail "the manual page does not tell of $topic"
  done
fi

entry=$prefix/share/applications/tessaline.desktop
[ -f "$entry" ] || e2e_fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  problems=$(desktop-file-validate "$entry" 2>&1) || e2e_fail "desktop-file-validate: $problems"
fi
grep -qx 'Exec=tessaline /c' "$entry" || e2e_fail "the desktop entry does not start the configuration"
grep -qx 'Categories=.*Settings;DesktopSettings;.*' "$entry" || e2e_fail "the desktop entry is not among the settings"
# The idle timer's autostart entry waits beside the samples to be copied.
idle=$prefix/share/tessaline/tessaline-idle.desktop
[ -f "$idle" ] || e2e_fail "no autostart entry for the idle timer"
if command -v desktop-file-validate >/dev/null; then
  problems=$(desktop-file-validate "$idle" 2>&1) || e2e_fail "desktop-file-validate: $problems"
fi

# The saver, started by name as an idle timer would, on the installed
# samples: with no [Drives] section Z: is the root of the file system.
cd /
export PATH="$prefix/bin:$PATH"
samples_dos="Z:$(tr / '\\' <<<"$prefix/share/tessaline/samples")"
printf '[ScreenSaver.Tessaline]\r\nPath=%s\r\nSpeed=8\r\n' "$samples_dos" >"$TESSALINE_WINDIR/control.ini"
e2e_tessaline=tessaline
e2e_start /s
e2e_window >/dev/null
centre="$((e2e_width / 2)),$((e2e_height / 2))"
shown=0
for _ in $(seq 50); do
  e2e_alive || e2e_fail "the saver ended without showing a picture"
  e2e_screenshot
  [ "$(e2e_pixel "${centre%,*}" "${centre#*,}")" != "#000000" ] && { shown=1; break; }
  sleep 0.2
done
[ $shown -eq 1 ] || e2e_fail "no sample picture appeared within 10 s"
xdotool key space
e2e_wait_exit 10
[ "$e2e_code" = 0 ] || e2e_fail "the installed saver ended with $e2e_code, not 0"

# Help from the change-password dialog: the viewer is a window of its own,
# larger than the message that help cannot start.
e2e_start /c
e2e_window >/dev/null
sleep 0.5
before=$(e2e_windows)
# "Kennwort einstellen..." opens only while protection is ticked.
xdotool key alt+w
sleep 0.3
xdotool key alt+k
e2e_new_window "$before" >/dev/null || e2e_fail "the change-password dialog did not open"
sleep 0.5
before=$(e2e_windows)
xdotool key F1
viewer=$(e2e_new_window "$before") || e2e_fail "F1 opened no window"
read -r _ _ width height < <(e2e_geometry "$viewer")
[ "$height" -ge 300 ] || e2e_fail "F1 opened a ${width}x${height} window, not the help viewer"
echo "ok: installed to $prefix; the saver showed a sample, the help viewer opened"
