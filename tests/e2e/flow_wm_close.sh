#!/usr/bin/env bash
# Windows closed from outside: a sub-dialog whose X window another client
# destroys closes as by its Close command and is not made again; a window
# manager's close command (WM_DELETE_WINDOW) on the configuration dialog
# while a sub-dialog is open closes nothing and brings the sub-dialog
# forward, and afterwards ends the program with 1. Under a window manager
# the dialog keeps its X window through being made an icon and back.
. "$(dirname "$0")/flowlib.sh"

flow_start_config_with 0
alone=$(e2e_windows)
probe=${E2E_X_PROBE:?E2E_X_PROBE names the X probe}

xdotool key alt+b
chooser=$(e2e_new_window "$alone") || e2e_fail "Alt+B opened no chooser"
sleep 0.3
"$probe" destroy-window "$chooser"
sleep 1
[ "$(e2e_windows)" = "$alone" ] || e2e_fail "after its X window was destroyed the chooser came back: $(e2e_windows | tr '\n' ' ')"
e2e_alive || e2e_fail "the program ended when another client destroyed the chooser's window"

xdotool key alt+b
chooser=$(e2e_new_window "$alone") || e2e_fail "after the destroyed chooser, Alt+B opened no chooser"
"$probe" close-window "$config"
sleep 0.5
e2e_alive || e2e_fail "the close command ended the program while the chooser was open"
e2e_windows | grep -qx "$chooser" || e2e_fail "the close command on its owner took the chooser away"
xdotool key Escape
flow_window_gone "$chooser" || e2e_fail "Esc did not close the chooser: the keys did not reach it"

if [ -n "${E2E_WM:-}" ]; then
  xdotool windowminimize "$config"
  sleep 0.5
  xdotool windowmap "$config" windowactivate "$config" 2>/dev/null
  sleep 0.5
  e2e_windows | grep -qx "$config" || e2e_fail "after an icon the configuration dialog is not its old X window"
fi

"$probe" close-window "$config"
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "the window manager's close command ended the configuration with $e2e_code, not 1"
echo "ok: destroyed, closed and iconified from outside${E2E_WM:+ under $E2E_WM}"
