#!/usr/bin/env bash
# Configures and builds one target into build/ (x86_64, with tests) or build/i686 (program only).
# Usage: scripts/build.sh [x86_64|i686] [cmake --build arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-x86_64}; shift || true
if [ "$arch" = i686 ]; then dir="$root/build/i686"; tests=OFF; else dir="$root/build"; tests=ON; fi
export CCACHE_BASEDIR="$root" CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}" CCACHE_NOHASHDIR=1
# what a precompiled header needs of ccache; a miss takes the included files from the
# compiler's dependency list instead of a second preprocessor run, and the large precompiled
# headers are hashed once, not once a source file
export CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1 CCACHE_INODECACHE=1
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DVELMORA_TESTS=$tests
fi
cmake --build "$dir" "$@"
