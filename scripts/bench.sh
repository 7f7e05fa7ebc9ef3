#!/usr/bin/env bash
# Builds every benchmark of bench/ and runs each under Wine; each ends with a
# line "NAME ratio R".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" x86_64 --target velmora_benchmarks -j "$(nproc)"
status=0
for exe in "$root"/build/bench/bench_*.exe; do
  echo "== $(basename "$exe" .exe)"
  "$root/build/wine-run.sh" "$exe" || status=1
done
exit $status
