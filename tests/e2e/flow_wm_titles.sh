#!/usr/bin/env bash
# What window managers read of the program's windows: every X window is
# titled by its caption (WM_NAME in Latin-1, _NET_WM_NAME in UTF-8), is a
# dialog to them (_NET_WM_WINDOW_TYPE), asks for no decoration (Motif's
# hints; the program draws its frames itself), is transient for the window
# that owns it, and carries the program's class, process and icon. Prints
# the table it read.
. "$(dirname "$0")/flowlib.sh"

flow_start_config_with 1

prop() { LC_ALL=C.UTF-8 xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2[^=]*= //p"; }
hex() { printf '0x%x' "$1"; }
declare -A title
table="window | WM_NAME | _NET_WM_NAME | type | transient for | decorations"
check() {  # id, its name here, the caption, the owner's id or ""
  local id=$1 name=$2 caption=$3 owner=$4 utf8 latin1 type transient motif
  utf8=$(prop "$id" _NET_WM_NAME)
  latin1=$(LC_ALL=C xprop -id "$id" -notype WM_NAME | sed -n 's/^WM_NAME = //p')
  type=$(prop "$id" _NET_WM_WINDOW_TYPE)
  transient=$(xprop -id "$id" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
  motif=$(prop "$id" _MOTIF_WM_HINTS)
  table+=$'\n'"$name | $latin1 | $utf8 | ${type#_NET_WM_WINDOW_TYPE_} | ${transient:-none} | $motif"
  [ "$utf8" = "\"$caption\"" ] || e2e_fail "$name: _NET_WM_NAME is $utf8, not \"$caption\""
  [ -n "$latin1" ] && [ "$latin1" != '"Tessaline"' ] || e2e_fail "$name: WM_NAME is \"$latin1\""
  [ "$type" = _NET_WM_WINDOW_TYPE_DIALOG ] || e2e_fail "$name: the window type is \"$type\""
  [ "${transient:-none}" = "$([ -n "$owner" ] && hex "$owner" || echo none)" ] ||
    e2e_fail "$name: transient for ${transient:-none}, not ${owner:-none}"
  [ "$motif" = "0x2, 0x0, 0x0, 0x0, 0x0" ] || e2e_fail "$name: Motif hints \"$motif\""
  [ "$(prop "$id" WM_CLASS)" = '"tessaline", "Tessaline"' ] || e2e_fail "$name: WM_CLASS $(prop "$id" WM_CLASS)"
  [ "$(prop "$id" _NET_WM_PID)" = "$e2e_pid" ] || e2e_fail "$name: _NET_WM_PID $(prop "$id" _NET_WM_PID)"
  # 32 x 32 pixels and the two numbers of the size.
  [ "$(LC_ALL=C xprop -id "$id" -notype 32c _NET_WM_ICON | tr ',' '\n' | grep -c .)" -eq 1026 ] ||
    e2e_fail "$name: no 32 x 32 icon"
}
check "$config" configuration "Lumarix: Tessaline" ""

before=$(e2e_windows)
xdotool key alt+b
chooser=$(e2e_new_window "$before") || e2e_fail "Alt+B opened no chooser"
check "$chooser" chooser "Verzeichnis wechseln..." "$config"
xdotool key Escape
flow_window_gone "$chooser" || e2e_fail "Esc did not close the chooser"

before=$(e2e_windows)
xdotool key alt+k
change=$(e2e_new_window "$before") || e2e_fail "Alt+K opened no change-password dialog"
check "$change" "change password" "Änderung des Kennwortes" "$config"
sleep 0.3
xdotool type a
xdotool key Tab
xdotool type b
before=$(e2e_windows)
xdotool key Return
box=$(e2e_new_window "$before") || e2e_fail "different new passwords brought no message"
check "$box" "message box" "Kennwortänderung" "$change"
xdotool key Return
flow_window_gone "$box" || e2e_fail "Enter did not close the message"
xdotool key Escape
flow_window_gone "$change" || e2e_fail "Esc did not close the change-password dialog"
xdotool key Escape
e2e_wait_exit 10
[ "$e2e_code" = 1 ] || e2e_fail "Esc ended the configuration with $e2e_code, not 1"
echo "$table"
echo "ok: titles, types, owners and class of every window${E2E_WM:+ under $E2E_WM}"
