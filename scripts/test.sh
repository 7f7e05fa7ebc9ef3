#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test under Wine and Xvfb.
# The test executables run side by side, each in a slot of its own: an Xvfb display and
# a Wine prefix (VELMORA_TEST_JOBS slots; by default three of every four cores).
# Usage: scripts/test.sh [--tests-only] [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
i686_pid=
if [ "${1:-}" = --tests-only ]; then
  shift
else
  "$root/scripts/setup.sh"
  # The i686 program is only compiled, from the start and beside the tests, on the time the x86_64
  # build and the tests leave free (the idle scheduling class, idle disk priority): a test's program
  # never waits for that compiler to take its input, however cold the compiler cache is. It runs in
  # a process group of its own, ended with the run.
  idle=(nice -n 19)
  command -v chrt >/dev/null && idle=(chrt --idle 0 "${idle[@]}")
  command -v ionice >/dev/null && idle=(ionice -c 3 "${idle[@]}")
  mkdir -p "$root/build"
  setsid "${idle[@]}" "$root/scripts/build.sh" i686 --target Velmora -j "$(nproc)" >"$root/build/i686-build.log" 2>&1 &
  i686_pid=$!
  trap 'kill -- -"$i686_pid" 2>/dev/null || true' EXIT
  "$root/scripts/build.sh" x86_64 -j "$(nproc)"
fi

export VELMORA_IN_XVFB=1
source "$root/scripts/wine-env.sh"
slot_count=${VELMORA_TEST_JOBS:-$(( $(nproc) * 3 / 4 ))}
[ "$slot_count" -ge 1 ] || slot_count=1

# A small disk for the full-disk test, where this machine lets us mount one (the test skips otherwise).
small="$root/build/small-disk" mounted=
mkdir -p "$small"
if [ "$(id -u)" = 0 ] && ! mountpoint -q "$small" && mount -t tmpfs -o size=4m velmora-small-disk "$small" 2>/dev/null; then
  mounted=1
fi
# A share that cannot be written: build/unwritable-share shows build/unwritable-share-src read-only
# (the tests that need it skip otherwise).
ro="$root/build/unwritable-share" ro_mounted=
mkdir -p "$ro" "$ro-src"
if [ "$(id -u)" = 0 ] && ! mountpoint -q "$ro" && mount --bind "$ro-src" "$ro" 2>/dev/null; then
  ro_mounted=1
  mount -o remount,bind,ro "$ro" 2>/dev/null || true
fi

slots="$root/build/test-slots"
xvfb_pids=()
cleanup() {
  for n in $(seq 1 "$slot_count"); do slot_stop "$slots/$n" || true; done
  rm -f "$slots/count"
  if [ ${#xvfb_pids[@]} -gt 0 ]; then kill "${xvfb_pids[@]}" 2>/dev/null || true; fi
  if [ -n "$mounted" ]; then umount "$small" 2>/dev/null || umount -l "$small" || true; fi
  if [ -n "$ro_mounted" ]; then umount "$ro" 2>/dev/null || umount -l "$ro" || true; fi
  if [ -n "$i686_pid" ]; then kill -- -"$i686_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# One display a slot, numbered by Xvfb itself so that other runs on the machine keep theirs.
rm -f "$slots/count"
for n in $(seq 1 "$slot_count"); do
  mkdir -p "$slots/$n"
  rm -f "$slots/$n/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$slots/$n/display" >/dev/null 2>&1 &
  xvfb_pids+=($!)
done
for n in $(seq 1 "$slot_count"); do
  for _ in $(seq 1 300); do grep -q . "$slots/$n/display" 2>/dev/null && break; sleep 0.1; done
  sed -i 's/^/:/' "$slots/$n/display"
done
# The prefix is made on a display; each slot takes a copy.
(export DISPLAY; DISPLAY="$(cat "$slots/1/display")"; wine_prefix_init)
starting=()
for n in $(seq 1 "$slot_count"); do
  [ -d "$slots/$n/prefix" ] || cp -a "$WINEPREFIX" "$slots/$n/prefix"
  slot_start "$slots/$n" &
  starting+=($!)
done
for pid in "${starting[@]}"; do
  wait "$pid" || { echo "A test slot did not start" >&2; exit 1; }
done
echo "$slot_count" >"$slots/count"

cd "$root/build"
rc=0
ctest --output-on-failure -j "$slot_count" "$@" || rc=$?
if [ -n "$i686_pid" ]; then
  if wait "$i686_pid"; then
    echo "The i686 program builds."
  else
    tail -n 50 "$root/build/i686-build.log"
    echo "The i686 build failed (build/i686-build.log)." >&2
    rc=1
  fi
  i686_pid=
fi
exit $rc
