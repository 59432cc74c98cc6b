#!/usr/bin/env bash
# The Debian package as a fresh machine builds it (scripts/package, that is
# dpkg-buildpackage -b -us -uc): lintian finds no error and no warning in
# it, and unpacked into a root of its own (dpkg-deb -x) it holds every file
# in Debian's places and its program runs there on its own samples (see
# installlib.sh).
#
#   package_test.sh SOURCE_DIR OUT_DIR     (under with-xvfb)
source=${1:?the source tree}
out=${2:?the directory for the package}
# lib.sh's own arguments; the program tested is the package's.
set -- /nonexistent/tessaline /nonexistent/samples -
. "$(dirname "$0")/installlib.sh"

for tool in dpkg-buildpackage dh lintian; do
  command -v $tool >/dev/null || e2e_fail "$tool is not installed (scripts/setup installs it)"
done
jobs=$(nproc)
"$source/scripts/package" --jobs $((jobs < 4 ? jobs : 4)) "$out" >"$e2e_work/package.log" 2>&1 ||
  { cat "$e2e_work/package.log" >&2; e2e_fail "the package was not built"; }
deb=$(ls "$out"/tessaline_*.deb)

# Warnings that are to stay are suppressed here, each with its reason in
# the README.
lintian --fail-on error,warning "$out"/tessaline_*.changes >"$e2e_work/lintian.log" 2>&1 ||
  { cat "$e2e_work/lintian.log" >&2; e2e_fail "lintian found errors or warnings"; }

root=$e2e_work/root
dpkg-deb -x "$deb" "$root" || e2e_fail "dpkg-deb -x failed"
installed_files "$root/usr" ""
[ -f "$root/usr/share/doc/tessaline/copyright" ] || e2e_fail "no copyright file"
[[ $(dpkg-deb -f "$deb" Depends) == *fonts-liberation* ]] || e2e_fail "the package does not depend on its fonts"
grep -qx 'Exec=/usr/libexec/tessaline/tessaline-hack -root' "$root/usr/share/applications/screensavers/tessaline.desktop" ||
  e2e_fail "the screensavers entry does not start the installed hack"
installed_runs "$root/usr"
echo "ok: $(basename "$deb") built, lintian clean, unpacked; the saver showed a sample, the help viewer opened"
