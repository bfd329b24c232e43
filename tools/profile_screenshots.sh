#!/usr/bin/env bash
# Renders the profile screens without a display into docs/screenshots (or OUT_DIR), each at
# 1280x720 and 720x1280: character creation with the name keyboard, the walkthrough's steps
# and the rating window, from the scripts in tools/screenshots/profile/*.skv.
# Usage: tools/profile_screenshots.sh [OUT_DIR]
# SKORVELL_BIN picks the game binary (default build/release/skorvell, built when missing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../docs/screenshots}"
game="${SKORVELL_BIN:-$here/../build/release/skorvell}"
[ -x "$game" ] || "$here/../scripts/build.sh" release skorvell
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$out"
for script in "$here"/screenshots/profile/*.skv; do
  name="$(basename "$script" .skv)"
  for size in 1280x720 720x1280; do
    "$game" --memory-store --quiet --seed 3 --now 2026-03-01T10:00:00 --size "$size" \
      --script "$script" --screenshot "$out/profile_${name}_${size}.png"
    echo "$out/profile_${name}_${size}.png"
  done
done
