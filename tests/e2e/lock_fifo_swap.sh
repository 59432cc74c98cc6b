#!/usr/bin/env bash
# A picture replaced by a FIFO after the start does not freeze the lock:
# the round that picks it refuses it without waiting for a writer, and the
# next key brings the prompt at once; the password still opens it.
. "$(dirname "$0")/locklib.sh"

# Pixels of the active caption's dark blue: the prompt brings a few
# thousand, over a picture that has none.
caption_pixels() { lock_x count 000080 0 0 "$e2e_width" "$e2e_height"; }

lock_setup Speed=8
rm -f "$e2e_work/pictures"/*.BMP
cp "$e2e_samples/RAD24.BMP" "$e2e_work/pictures/" || e2e_fail "no sample picture RAD24.BMP"
lock_start
started=$SECONDS
rm "$e2e_work/pictures/RAD24.BMP"
mkfifo "$e2e_work/pictures/RAD24.BMP"

# The second round, 8 s after the start, picks the FIFO; its wipe is over
# well within 3 s more.
sleep $((11 - (SECONDS - started)))
lock_holds "after the round that met the FIFO"
before=$(caption_pixels)
pressed=$(date +%s%3N)
xdotool key x
answered=
for _ in $(seq 100); do
  if [ $(($(caption_pixels) - before)) -gt 500 ]; then
    answered=$(($(date +%s%3N) - pressed))
    break
  fi
done
[ -n "$answered" ] || e2e_fail "no prompt after a key: the saver waits on the FIFO"
# The time includes the screenshots that looked for the prompt.
[ "$answered" -lt 2000 ] || e2e_fail "the prompt took $answered ms"
lock_holds "with the prompt up"
lock_unlock "after the FIFO"
echo "ok: the FIFO was passed over; a key brought the prompt, seen after $answered ms"
