#!/usr/bin/env bash
# Renders each phase of a match without a display into docs/screenshots (or OUT_DIR):
# intro, coin toss, rally, message, pause, forfeit and result, 1280x720, from the scripts in
# tools/screenshots/*.skv (seed 3, so a rerun gives the same pictures).
# Usage: tools/match_screenshots.sh [OUT_DIR] [--size WxH]
# SKORVELL_BIN picks the game binary (default build/release/skorvell, built when missing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../docs/screenshots"
size="1280x720"
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="${2:?--size needs WxH}"; shift 2 ;;
    *) out="$1"; shift ;;
  esac
done
game="${SKORVELL_BIN:-$here/../build/release/skorvell}"
[ -x "$game" ] || "$here/../scripts/build.sh" release skorvell
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$out"
for script in "$here"/screenshots/*.skv; do
  name="$(basename "$script" .skv)"
  "$game" --memory-store --quiet --seed 3 --now 2026-03-01T10:00:00 --size "$size" \
    --script "$script" --screenshot "$out/$name.png"
  echo "$out/$name.png"
done
