#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test under Wine and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --tests-only ]; then
  shift
else
  "$root/scripts/setup.sh"
  jobs=$(nproc)
  "$root/scripts/build.sh" x86_64 -j "$jobs"
  "$root/scripts/build.sh" i686 --target Velmora -j "$jobs"
fi

if [ -z "${VELMORA_IN_XVFB:-}" ]; then
  export VELMORA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --tests-only "$@"
fi
source "$root/scripts/wine-env.sh"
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
cleanup() {
  wine_stop
  if [ -n "$mounted" ]; then umount "$small" 2>/dev/null || umount -l "$small" || true; fi
  if [ -n "$ro_mounted" ]; then umount "$ro" 2>/dev/null || umount -l "$ro" || true; fi
}
wine_start
trap cleanup EXIT
cd "$root/build"
ctest --output-on-failure "$@"
