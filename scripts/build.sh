#!/usr/bin/env bash
# Configures and builds one target into build/ (x86_64, with tests) or build/i686 (program only).
# Usage: scripts/build.sh [x86_64|i686] [cmake --build arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-x86_64}; shift || true
if [ "$arch" = i686 ]; then dir="$root/build/i686"; tests=OFF; else dir="$root/build"; tests=ON; fi
export CCACHE_BASEDIR="$root" CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}" CCACHE_NOHASHDIR=1
# what a precompiled header needs of ccache
export CCACHE_SLOPPINESS=pch_defines,time_macros
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DVELMORA_TESTS=$tests
fi
cmake --build "$dir" "$@"
