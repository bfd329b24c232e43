#!/usr/bin/env bash
# Builds and runs every test: the Release build first, then the sanitizer build, then the
# browser tests when the web toolchain (emcc and chromium) is installed.
# test.sh --fast runs the Release build only; test.sh --web runs only the browser tests,
# installing the web toolchain first.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
mode="${1:-all}"
case "$mode" in
  all | --fast | --web) ;;
  *) echo "test.sh: unknown option '$mode' (--fast, --web)" >&2; exit 2 ;;
esac

# The browser tests: the web build served to headless Chromium (tests/web/).
web_tests() {
  echo "== web build"
  "$here/build.sh" web
  echo "== web tests"
  /usr/bin/python3 -B tests/web/cdp_selftest.py
  /usr/bin/python3 -B tests/web/web_tests.py
}

if [ "$mode" = --web ]; then
  "$here/setup.sh" --web
  web_tests
  exit 0
fi

"$here/setup.sh"
jobs="$(nproc)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Software GL rasterises on the test's own thread: ctest already fills every core, and
# LeakSanitizer's exit check can crash while llvmpipe's raster threads are winding down.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
configs=(release sanitize)
[ "$mode" = --fast ] && configs=(release)
for config in "${configs[@]}"; do
  echo "== $config build"
  "$here/build.sh" "$config"
  echo "== $config tests"
  if [ "$config" = sanitize ]; then
    export ASAN_OPTIONS="abort_on_error=0"  # leaks are checked: on by default
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  fi
  retry=()
  # LeakSanitizer's own exit-time tracer crashes now and then on a loaded machine ("Tracer
  # caught signal 11" after a passed test); a second run tells that from a real fault.
  [ "$config" = sanitize ] && retry=(--repeat until-pass:2)
  ctest --test-dir "build/$config" -j "$jobs" --output-on-failure --timeout 600 "${retry[@]}"
done

if [ "$mode" = all ]; then
  if [ -d engine/platform/web ] && command -v emcc >/dev/null && [ -x /usr/bin/chromium ]; then
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
    "$here/setup.sh" --web  # the rest of the web toolchain, if anything is missing
    web_tests
  else
    echo "== web tests skipped: no web toolchain (scripts/setup.sh --web installs it)"
  fi
fi
