# Checks of an installed Tessaline under a prefix (a `cmake --install`
# prefix, or usr/ of an unpacked package), on top of lib.sh; sourced by
# install_test.sh and package_test.sh, which give lib.sh its arguments.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The files in their places, the manual page and the desktop entries
# checked with the tools at hand. SAMPLES is the number of sample pictures
# expected; empty for any but none.
installed_files() {  # prefix, samples
  local prefix=$1 samples=$2 link program installed page text warnings topic codes file entry problems
  link=$prefix/bin/tessaline
  program=$prefix/libexec/tessaline/tessaline
  [ -L "$link" ] || e2e_fail "bin/tessaline is no symbolic link"
  [ "$(readlink -f "$link")" = "$(readlink -f "$program")" ] || e2e_fail "bin/tessaline points at $(readlink "$link")"
  [ -x "$program" ] || e2e_fail "no program in libexec/tessaline"
  # The help file is data; the program finds it through a link beside it.
  [ -f "$prefix/share/tessaline/TESSALINE.HLP" ] || e2e_fail "no help file in share/tessaline"
  [ "$(readlink -f "$prefix/libexec/tessaline/TESSALINE.HLP")" = "$(readlink -f "$prefix/share/tessaline/TESSALINE.HLP")" ] ||
    e2e_fail "no link to the help file beside the program"
  installed=$(ls "$prefix"/share/tessaline/samples/*.BMP 2>/dev/null | wc -l)
  [ "$installed" -gt 0 ] || e2e_fail "no sample pictures installed"
  [ -z "$samples" ] || [ "$installed" = "$samples" ] || e2e_fail "$installed of $samples sample pictures installed"

  for page in "$prefix/share/man/de/man1/tessaline.1" "$prefix/share/man/man1/tessaline.1"; do
    [ -f "$page" ] || [ -f "$page.gz" ] || e2e_fail "no manual page $page"
  done
  page=$prefix/share/man/de/man1/tessaline.1
  [ -f "$page" ] || page=$page.gz
  if command -v groff >/dev/null; then
    warnings=$(zcat -f "$page" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || e2e_fail "groff warns about the manual page: $warnings"
    text=$(zcat -f "$page" | groff -k -man -Tutf8 -P-cbou 2>/dev/null)
    for topic in /s /c EXIT-STATUS control.ini platform.ini '[Drives]' Pace=0 TESSALINE_WINDIR XDG_CONFIG_HOME \
      "xss-lock --transfer-sleep-lock -- tessaline /s" tessaline-idle.desktop Textkonsole verschleiert \
      Bildschirmsperre "Codepage 1252" UTF-8 AllFormats FitToScreen; do
      # Justified lines space words out.
      tr -s ' ' <<<"$text" | grep -qF -- "$topic" || e2e_fail "the manual page does not tell of $topic"
    done
    # Every exit code the program gives.
    codes=$(sed -n '/^EXIT-STATUS/,/^DATEIEN/p' <<<"$text" | grep -oE '^ {7}[0-9]+(, [0-9]+)*' | tr -s ' \n' ' ')
    [ "$codes" = " 0 1 2 3 143, 130 " ] || e2e_fail "the manual page gives the exit codes $codes, not 0 to 3, 143, 130"
  fi

  entry=$prefix/share/applications/tessaline.desktop
  [ -f "$entry" ] || e2e_fail "no desktop entry"
  grep -qx 'Exec=tessaline /c' "$entry" || e2e_fail "the desktop entry does not start the configuration"
  grep -qx 'Categories=.*Settings;DesktopSettings;.*' "$entry" || e2e_fail "the desktop entry is not among the settings"
  # tessaline-hack beside the program, with its entries for xscreensaver
  # and for the savers that read applications/screensavers.
  [ -x "$prefix/libexec/tessaline/tessaline-hack" ] || e2e_fail "no tessaline-hack in libexec/tessaline"
  for file in xscreensaver/config/tessaline-hack.xml applications/screensavers/tessaline.desktop; do
    [ -f "$prefix/share/$file" ] || e2e_fail "no share/$file"
  done
  # The idle timer's autostart entry waits beside the samples to be copied.
  [ -f "$prefix/share/tessaline/tessaline-idle.desktop" ] || e2e_fail "no autostart entry for the idle timer"
  if command -v desktop-file-validate >/dev/null; then
    for entry in "$entry" "$prefix/share/tessaline/tessaline-idle.desktop"; do
      problems=$(desktop-file-validate "$entry" 2>&1) || e2e_fail "desktop-file-validate: $problems"
    done
  fi
}

# The installed program as the desktop starts it: by name through bin/,
# from any working directory. The saver shows an installed sample picture
# and a key ends it with 0; F1 in the change-password dialog opens the help
# viewer, which finds its file beside the real executable although the
# program was started through the link.
installed_runs() {  # prefix
  local prefix=$1 samples_dos centre shown before viewer width height
  cd /
  export PATH="$prefix/bin:$PATH"
  # With no [Drives] section Z: is the root of the file system.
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
  # Larger than the message that help cannot start.
  [ "$height" -ge 300 ] || e2e_fail "F1 opened a ${width}x${height} window, not the help viewer"
}
