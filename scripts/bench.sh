#!/usr/bin/env bash
# Builds every benchmark of bench/ and runs each under Wine and Xvfb (some need
# windows); each ends with a line "NAME ratio R".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != --run-only ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" x86_64 --target velmora_benchmarks -j "$(nproc)"
fi
if [ -z "${VELMORA_IN_XVFB:-}" ]; then
  export VELMORA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --run-only
fi
source "$root/scripts/wine-env.sh"
wine_start
trap wine_stop EXIT
status=0
for exe in "$root"/build/bench/bench_*.exe; do
  echo "== $(basename "$exe" .exe)"
  "$root/build/wine-run.sh" "$exe" || status=1
done
exit $status
