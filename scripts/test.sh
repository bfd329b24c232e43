#!/usr/bin/env bash
# Builds and runs every test: the Release build first, then the sanitizer build.
# test.sh --fast runs the Release build only.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
"$here/setup.sh"
jobs="$(nproc)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Software GL rasterises on the test's own thread: ctest already fills every core, and
# LeakSanitizer's exit check can crash while llvmpipe's raster threads are winding down.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
configs=(release sanitize)
[ "${1:-}" = "--fast" ] && configs=(release)
for config in "${configs[@]}"; do
  echo "== $config build"
  "$here/build.sh" "$config"
  echo "== $config tests"
  if [ "$config" = sanitize ]; then
    export ASAN_OPTIONS="abort_on_error=0"  # leaks are checked: on by default
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  fi
  ctest --test-dir "build/$config" -j "$jobs" --output-on-failure --timeout 600
done
