#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer (folder build-asan, or $JOV_ASAN_BUILD_DIR) and runs it once
# more there: any sanitizer report fails the run. JOV_SANITIZE_RUN=0 skips the second run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOV_JOBS:-$(nproc)}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build="${JOV_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

[ "${JOV_SANITIZE_RUN:-1}" = 0 ] && exit 0
asan="${JOV_ASAN_BUILD_DIR:-$root/build-asan}"
echo "== AddressSanitizer + UndefinedBehaviorSanitizer run ($asan) =="
JOV_BUILD_DIR="$asan" JOV_SANITIZE=1 bash "$root/scripts/build.sh"
# Every finding ends the test program at once with its report (leaks included: the suite
# frees what it allocates), so the test fails.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:exitcode=86"
export LSAN_OPTIONS="exitcode=87"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=88"
export JOV_FUZZ_SECONDS="${JOV_FUZZ_SECONDS:-2}"
if ! ctest --test-dir "$asan" --output-on-failure -j "$jobs" --timeout 600; then
  echo
  echo "SANITIZER RUN FAILED. Tests that failed under AddressSanitizer/UndefinedBehaviorSanitizer"
  echo "(their output above holds the report: 'ERROR: AddressSanitizer', 'runtime error:' or"
  echo "'ERROR: LeakSanitizer'; exit code 86 = address, 87 = leak, 88 = undefined behaviour):"
  sed 's/^/  /' "$asan/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
  exit 1
fi
