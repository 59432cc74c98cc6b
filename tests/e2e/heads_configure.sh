#!/usr/bin/env bash
# monitors: 1024x768,800x600
# Configuration mode covers nothing and centres its dialog on the primary
# monitor.
. "$(dirname "$0")/lib.sh"
e2e_start /c
window=$(e2e_window)
sleep 0.5
read -r x y w h < <(e2e_geometry "$window")
dx=$((2 * x + w - 1024)) dy=$((2 * y + h - 768))
[ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || e2e_fail "the ${w}x$h dialog at $x,$y is not centred on the 1024x768 primary"
[ "$(e2e_windows | wc -l)" = 1 ] || e2e_fail "configuration mode shows more than its dialog"
xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "Escape ended the configuration with $e2e_code, not exit code 1"
echo "ok: the dialog sits in the middle of the primary monitor"
