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
# The blank registration form that "Modelo cadastro" opens lives beside the program.
cp -f "$root/app/modelo.doc" "$run/modelo.doc"
if [ ! -f "$run/jov.mdb" ]; then
  "$build/tools/mkdb/mkdb" --sample-cep "$run"
fi
cd "$run" && exec ./jov
