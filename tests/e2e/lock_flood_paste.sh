#!/usr/bin/env bash
# A paste of 100,000 characters into the password prompt (typed by sixteen
# xdotool processes at once, as fast as they go) keeps memory flat and the
# lock locked: peak memory grows by less than 5 MB, and the right password
# still unlocks.
. "$(dirname "$0")/locklib.sh"
lock_start_prompt

head -c 400000 /dev/urandom | base64 -w0 | tr -dc 'a-z0-9' | head -c 6250 >"$e2e_work/chunk"
[ "$(wc -c <"$e2e_work/chunk")" = 6250 ] || e2e_fail "could not make the text to paste"
typists=()
for _ in $(seq 16); do
  xdotool type --delay 0 --file "$e2e_work/chunk" &
  typists+=($!)
done
wait "${typists[@]}"
lock_settle
after=$(lock_hwm)
lock_holds "after the paste"
lock_check_growth "the paste" "$after"
lock_unlock "after the paste"
echo "ok: 100,000 characters; peak memory $lock_base kB before, $after kB after"
