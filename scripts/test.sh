#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test under Wine and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != --tests-only ]; then
  "$root/scripts/setup.sh"
  jobs=$(nproc)
  "$root/scripts/build.sh" x86_64 -j "$jobs"
  "$root/scripts/build.sh" i686 --target Velmora -j "$jobs"
fi

if [ -z "${VELMORA_IN_XVFB:-}" ]; then
  export VELMORA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --tests-only "$@"
fi
[ "${1:-}" = --tests-only ] && shift
source "$root/scripts/wine-env.sh"
wine_start
trap wine_stop EXIT
cd "$root/build"
ctest --output-on-failure "$@"
