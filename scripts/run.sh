#!/usr/bin/env bash
# Sets up, builds and starts JOV on fresh databases in ./run (kept between runs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build="${JOV_BUILD_DIR:-$root/build}"
run="${JOV_RUN_DIR:-$root/run}"
mkdir -p "$run"
cp -f "$build/app/jov" "$run/jov"
if [ ! -f "$run/jov.mdb" ]; then
  "$build/tools/mkdb/mkdb" --sample-cep "$run"
fi
cd "$run" && exec ./jov
