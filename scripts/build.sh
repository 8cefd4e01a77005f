#!/usr/bin/env bash
# Configures and builds JOV into ./build (or $JOV_BUILD_DIR).
# JOV_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (any finding
# stops the program), for a build folder of its own such as build-asan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${JOV_BUILD_DIR:-$root/build}"
# ccache keys on paths relative to the checkout, so every checkout shares one cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
flags="" link=""
if [ "${JOV_SANITIZE:-0}" = 1 ]; then
  flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  link="-fsanitize=address,undefined"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$link" "-DCMAKE_SHARED_LINKER_FLAGS=$link" >/dev/null
cmake --build "$build" -j "${JOV_JOBS:-$(nproc)}"
