#!/usr/bin/env bash
# wm: none
# Pictures made to take memory do not kill the lock. Beside one good picture
# the directory holds a sparse 511 MB file named like a picture and a 1 KB
# run-length file that claims 8192 x 8192 pixels. The saver runs under a
# memory limit of 1.5 times its memory bound (the larger of 256 MB and 8
# bytes a screen pixel, as the README states): in a cgroup of its own when
# this system lets the script make one (cgroup v2 with the memory
# controller), otherwise as a limit of its address space (ulimit -v). After
# 20 rounds it is still running and locked, and its peak memory has not
# grown by more than a small picture's worth since its start.
# timeout: 300
. "$(dirname "$0")/locklib.sh"

le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
# A BMP file header and a 40-byte information header: width, height, bit
# count, compression.
bmp_headers() {
  printf 'BM'; le32 0; le32 0; le32 0
  le32 40; le32 "$1"; le32 "$2"; le16 1; le16 "$3"; le32 "$4"; le32 0; le32 0; le32 0; le32 0; le32 0
}

lock_setup Speed=8
pictures=$e2e_work/pictures
rm -f "$pictures"/*.BMP
cp "$e2e_samples/RAD24.BMP" "$pictures/" || e2e_fail "no sample picture RAD24.BMP"
bmp_headers 8000 8000 24 0 >"$pictures/RIESIG.BMP"
truncate -s 511M "$pictures/RIESIG.BMP"
{
  bmp_headers 8192 8192 8 1
  for _ in $(seq 256); do printf '\x00\x00\x00\x00'; done  # a table of 256 black entries
  for _ in $(seq 512); do printf '\xff\x01'; done          # a kilobyte of runs
} >"$pictures/LAUFLANG.BMP"

bound=$((256 << 20))
[ $((e2e_width * e2e_height * 8)) -gt $bound ] && bound=$((e2e_width * e2e_height * 8))
limit=$((bound * 3 / 2))

# The limit, and how it is set: a cgroup of our own below the one this
# script runs in, or the address space.
cgroup=
v2=$(awk '$3 == "cgroup2" { print $2; exit }' /proc/mounts)
here=$(awk -F: '$1 == "0" { print $3; exit }' /proc/self/cgroup)
if [ -n "$v2" ] && [ -n "$here" ] && grep -qw memory "$v2$here/cgroup.controllers" 2>/dev/null; then
  grep -qw memory "$v2$here/cgroup.subtree_control" 2>/dev/null ||
    echo +memory >"$v2$here/cgroup.subtree_control" 2>/dev/null
  candidate=$v2$here/tessaline-e2e.$$
  if mkdir "$candidate" 2>/dev/null; then
    if echo "$limit" >"$candidate/memory.max" 2>/dev/null; then
      echo 0 >"$candidate/memory.swap.max" 2>/dev/null
      cgroup=$candidate
    else
      rmdir "$candidate"
    fi
  fi
fi
wrapper=$e2e_work/limited
if [ -n "$cgroup" ]; then
  how="a cgroup with memory.max $limit"
  printf '#!/bin/sh\necho $$ >"%s/cgroup.procs" || exit 99\nexec "%s" "$@"\n' "$cgroup" "$e2e_tessaline" >"$wrapper"
  trap 'e2e_cleanup; rmdir "$cgroup" 2>/dev/null' EXIT
else
  how="ulimit -v $((limit / 1024)) kB"
  printf '#!/bin/sh\nulimit -v %d || exit 99\nexec "%s" "$@"\n' $((limit / 1024)) "$e2e_tessaline" >"$wrapper"
fi
chmod +x "$wrapper"
echo "memory bound $((bound >> 20)) MB, limit $((limit >> 20)) MB by $how"

# Each hostile file is opened in some round (all but surely in 20): their
# access times say so where the file system records reads.
touch -a -d 2000-01-01 "$pictures"/*.BMP "$e2e_work/stderr"
cat "$e2e_work/stderr" >/dev/null
atimes=0
[ "$(stat -c %X "$e2e_work/stderr")" -gt 946771200 ] && atimes=1
e2e_tessaline=$wrapper
e2e_start /s
started=$SECONDS
e2e_window >/dev/null
sleep 3
lock_holds "at the start"
base=$(lock_hwm)

# Rounds at 10 ms, then every 8 s: the 20th begins 152 s after the start.
while [ $((SECONDS - started)) -lt 156 ]; do
  sleep 8
  lock_holds "after $(((SECONDS - started) / 8 + 1)) rounds under $how"
done
peak=$(lock_hwm)
grown=$((peak - base))
[ "$grown" -lt 32768 ] || e2e_fail "peak memory grew by $grown kB, from $base kB: a hostile file was allocated"
if [ $atimes = 1 ]; then
  for name in RIESIG LAUFLANG; do
    [ "$(stat -c %X "$pictures/$name.BMP")" -gt 946771200 ] || e2e_fail "no round read $name.BMP"
  done
fi
lock_unlock "after 20 rounds"
echo "ok: locked through 20 rounds under $how; peak memory $peak kB, $grown kB above the start"
