#!/usr/bin/env bash
# Installs what is missing, builds and starts Velmora under Wine.
# Usage: scripts/run.sh [document.vlm]
# Without a display it runs under Xvfb, saves build/screenshot.png once the main
# window is up, then closes the program and reports its exit code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${VELMORA_IN_XVFB:-}" ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" x86_64 --target Velmora -j "$(nproc)"
fi
doc=()
[ $# -gt 0 ] && doc=("$(realpath "$1")")

if [ -z "${DISPLAY:-}" ]; then
  export VELMORA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

source "$root/scripts/wine-env.sh"
wine_start
trap wine_stop EXIT
cd "$root/build"
if [ -z "${VELMORA_IN_XVFB:-}" ]; then
  "$WINE" Velmora.exe "${doc[@]}"
  exit $?
fi

"$WINE" Velmora.exe "${doc[@]}" >/dev/null 2>&1 </dev/null &
pid=$!
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"[^"]*Velmora"'; then break; fi
  sleep 0.2
done
sleep 4  # the maximized window and its bars finish painting
import -window root "$root/build/screenshot.png"
echo "Saved build/screenshot.png"
"$WINE" taskkill /im Velmora.exe >/dev/null 2>&1 || true   # asks the window to close
rc=0
wait "$pid" || rc=$?
echo "Velmora exited with code $rc"
exit "$rc"
