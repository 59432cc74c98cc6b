#!/usr/bin/env bash
# Floods keep memory flat and the lock locked: a key held down under the
# server's fastest auto-repeat, then the auto-repeats of ten minutes (15,000
# at 25 a second, sent by xdotool as fast as it can), then rapid movement
# of the mouse. Peak memory grows by less than 5 MB, and the right password
# still unlocks.
. "$(dirname "$0")/locklib.sh"
lock_start_prompt

xset r rate 1 255
xdotool keydown a
sleep 3
xdotool keyup a
xset r rate 660 25
xdotool keydown --delay 0 --repeat 15000 b
xdotool keyup b
lock_settle
after_keys=$(lock_hwm)
lock_holds "after the auto-repeat flood"

# Back and forth across the screen, 20,000 movements in all.
moves=()
for i in $(seq 0 999); do moves+=(mousemove $(((i * 37) % e2e_width)) $(((i * 53) % e2e_height))); done
for _ in $(seq 20); do xdotool "${moves[@]}"; done
lock_settle
after_moves=$(lock_hwm)
lock_holds "after the mouse flood"

lock_check_growth "the auto-repeat flood" "$after_keys"
lock_check_growth "the mouse flood" "$after_moves"
lock_unlock "after the floods"
echo "ok: peak memory $lock_base kB, $after_keys kB after the keys, $after_moves kB after the mouse"
