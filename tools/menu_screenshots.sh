#!/usr/bin/env bash
# Renders the main menu and the settings without a display into docs/screenshots (or
# OUT_DIR), at 1280x720 and 720x1280, from the scripts in tools/screenshots/menu/*.skv.
# Usage: tools/menu_screenshots.sh [OUT_DIR]
# SKORVELL_BIN picks the game binary (default build/release/skorvell, built when missing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../docs/screenshots}"
game="${SKORVELL_BIN:-$here/../build/release/skorvell}"
[ -x "$game" ] || "$here/../scripts/build.sh" release skorvell
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$out"
for size in 1280x720 720x1280; do
  for script in "$here"/screenshots/menu/*.skv; do
    name="$(basename "$script" .skv)"
    "$game" --memory-store --quiet --seed 3 --now 2026-03-01T10:00:00 --size "$size" \
      --script "$script" --screenshot "$out/${name}_$size.png"
    echo "$out/${name}_$size.png"
  done
done
