#!/usr/bin/env bash
# Renders the league screen without a display into docs/screenshots (or OUT_DIR): before a
# run, during one, its instructions and a claim, at 1280x720 and 720x1280, from the scripts
# in tools/league_screenshots/*.skv (seed 3, a Wednesday in March, so a rerun gives the same
# pictures but for the countdown's seconds).
# Usage: tools/league_screenshots.sh [OUT_DIR]
# SKORVELL_BIN picks the game binary (default build/release/skorvell, built when missing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../docs/screenshots}"
game="${SKORVELL_BIN:-$here/../build/release/skorvell}"
[ -x "$game" ] || "$here/../scripts/build.sh" release skorvell
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$out"
for script in "$here"/league_screenshots/*.skv; do
  name="$(basename "$script" .skv)"
  for size in 1280x720 720x1280; do
    file="$out/${name}_${size}.png"
    "$game" --memory-store --quiet --seed 3 --now 2026-03-04T12:00:00 --size "$size" \
      --script "$script" --screenshot "$file"
    echo "$file"
  done
done
