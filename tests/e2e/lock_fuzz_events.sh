#!/usr/bin/env bash
# Made-up events of every type, sent to every window of the program for
# E2E_FUZZ_SECONDS (20 by default) while it is a protected lock: it goes on
# and stays locked, or it ends with a message and exit code 3; never with 0,
# never by a signal. Then the right password opens it.
. "$(dirname "$0")/locklib.sh"
fuzz=${E2E_X_FUZZ:?E2E_X_FUZZ names the event fuzzer}
lock_setup Speed=3600
lock_start
sent=$("$fuzz" "${E2E_FUZZ_SECONDS:-20}" "${E2E_FUZZ_SEED:-$RANDOM}") || e2e_fail "the fuzzer failed"
if ! e2e_alive; then
  e2e_wait_exit 5
  [ "$e2e_code" = 3 ] || e2e_fail "after $sent made-up events the lock ended with $e2e_code"
  grep -q tessaline: "$e2e_work/stderr" || e2e_fail "the lock ended without saying why"
  echo "ok: the lock ended with 3 after $sent made-up events"
  exit 0
fi
lock_holds "after $sent made-up events"
lock_unlock "after $sent made-up events"
echo "ok: $sent made-up events, the lock held and opened by its password"
