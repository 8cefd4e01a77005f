#!/usr/bin/env bash
# Configures and builds JOV into ./build (or $JOV_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${JOV_BUILD_DIR:-$root/build}"
# ccache keys on paths relative to the checkout, so every checkout shares one cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOV_JOBS:-$(nproc)}"
