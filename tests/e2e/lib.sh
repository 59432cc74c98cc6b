# Helpers for the program's end-to-end scripts. Sourced by each script,
# which runs under with-xvfb and gets the program, the sample pictures and
# the pointer probe as its arguments:
#
#   script TESSALINE SAMPLES_DIR POINTER_PROBE
set -u

e2e_tessaline=${1:?the program}
e2e_samples=${2:?the sample pictures}
e2e_pointer_probe=${3:?the pointer probe}
e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-e2e.XXXXXX")
e2e_pid=

e2e_cleanup() {
  if [ -n "$e2e_pid" ]; then
    kill "$e2e_pid" 2>/dev/null
    wait "$e2e_pid" 2>/dev/null
  fi
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$e2e_work/stderr" ]; then
    echo "--- the program's stderr:" >&2
    cat "$e2e_work/stderr" >&2
  fi
  exit 1
}

read -r e2e_width e2e_height < <(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}')

# Gives the saver a picture directory of its own as drive C:, where its
# default picture path "C:\" points.
e2e_pictures() {
  mkdir -p "$e2e_work/pictures"
  local count=0 picture
  for picture in "$e2e_samples"/*.BMP; do
    [ -f "$picture" ] || continue
    cp "$picture" "$e2e_work/pictures/"
    count=$((count + 1))
    [ $count -ge 3 ] && break
  done
  [ $count -gt 0 ] || e2e_fail "no sample pictures in $e2e_samples"
  printf '[Drives]\nC=%s\n' "$e2e_work/pictures" >"$TESSALINE_WINDIR/platform.ini"
}

# The scale the program draws its windows at: E2E_SCALE, given to it as
# GDK_SCALE, or else what the screen's width gives (1 on every screen of
# the scripts that ask for none). The saver's own windows (/s) keep the
# screen's pixels: e2e_scale is 1 for them.
unset GDK_SCALE
[ -n "${E2E_SCALE:-}" ] && export GDK_SCALE=$E2E_SCALE
e2e_asked_scale=${E2E_SCALE:-1}
e2e_scale=$e2e_asked_scale

e2e_start() {
  case "${1:-}" in
    /s) e2e_scale=1 ;;
    *) e2e_scale=$e2e_asked_scale ;;
  esac
  "$e2e_tessaline" "$@" 2>"$e2e_work/stderr" &
  e2e_pid=$!
}

e2e_alive() { [ -n "$e2e_pid" ] && kill -0 "$e2e_pid" 2>/dev/null; }

# Waits up to SECONDS for the program to end and sets e2e_code to its exit
# code, or to "running" when it did not end. (Not for $(...): only this
# shell can wait for its child.)
e2e_wait_exit() {
  local seconds=$1 i
  e2e_code=running
  for i in $(seq $((seconds * 20))); do
    if ! e2e_alive; then
      e2e_code=0
      wait "$e2e_pid" || e2e_code=$?
      e2e_pid=
      return
    fi
    sleep 0.05
  done
}

# The program's visible windows, one id a line, wherever they are: in a
# window manager's frame or in a compositing manager's overlay.
e2e_windows() { "${E2E_X_PROBE:?E2E_X_PROBE names the X probe}" windows 2>/dev/null | sort; }

# The id of the program's visible window, waiting up to 10 s for it.
e2e_window() {
  local id
  for _ in $(seq 50); do
    id=$(e2e_windows | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  e2e_fail "no window of the program appeared"
}

# Waits for a window that is not among BEFORE and prints its id: up to 10 s,
# or TRIES looks PAUSE seconds apart.
e2e_new_window() {
  local before=$1 tries=${2:-50} pause=${3:-0.2} id
  for _ in $(seq "$tries"); do
    id=$(comm -13 <(echo "$before") <(e2e_windows) | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep "$pause"
  done
  return 1
}

# "x y width height" of a window on the screen.
e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
                           /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}'
}

# Paints the desktop in one colour RRGGBB, as the desktop's own programs do,
# so that a compositing manager shows it too.
e2e_desktop() { "${E2E_X_PROBE:?E2E_X_PROBE names the X probe}" paint-root "$1" "$1"; }

e2e_screenshot() { import -window root "$e2e_work/screen.png"; }

# "#RRGGBB" of a pixel of the last screenshot.
e2e_pixel() {
  convert "$e2e_work/screen.png" -crop "1x1+$1+$2" +repage -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 |
    tr 'a-f' 'A-F'
}

# Waits up to SECONDS until every listed point "x,y" shows COLOUR.
e2e_wait_colour() {
  local colour=$1 seconds=$2 point start=$SECONDS
  shift 2
  while :; do
    e2e_screenshot
    local all=1
    for point in "$@"; do
      [ "$(e2e_pixel "${point%,*}" "${point#*,}")" = "$colour" ] || { all=0; break; }
    done
    [ $all -eq 1 ] && return 0
    [ $((SECONDS - start)) -ge "$seconds" ] && return 1
    sleep 0.2
  done
}

e2e_pointer() { "$e2e_pointer_probe"; }
