#!/usr/bin/env bash
# Without a display the program says so and ends with a code that neither
# mode gives (0 saver, 1 configuration), instead of running invisibly.
. "$(dirname "$0")/lib.sh"

for mode in /s /c; do
  code=0
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$e2e_tessaline" $mode 2>"$e2e_work/stderr" || code=$?
  [ "$code" != 0 ] && [ "$code" != 1 ] && [ "$code" != 124 ] ||
    e2e_fail "$mode without a display ended with $code"
  grep -q "Bildschirm lässt sich nicht öffnen" "$e2e_work/stderr" || e2e_fail "$mode without a display did not say why"
done
echo "ok: no display, exit code $code"
