#!/usr/bin/env bash
# Configures and builds one configuration: build.sh [release|sanitize] [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
config="${1:-release}"; shift || true
case "$config" in
  release)  dir=build/release;  opts=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) dir=build/sanitize; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKORVELL_SANITIZE=ON -DSKORVELL_BENCH=OFF) ;;
  *) echo "build.sh: unknown configuration '$config'" >&2; exit 2 ;;
esac
if [ "${CI:-}" = "true" ]; then opts+=(-DSKORVELL_WERROR=ON); fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/skorvell-ccache}"
# Paths relative to the checkout, so a fresh clone elsewhere hits the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${opts[@]}" >/dev/null
else
  cmake "$dir" "${opts[@]}" >/dev/null
fi
cmake --build "$dir" ${1:+--target "$@"}
