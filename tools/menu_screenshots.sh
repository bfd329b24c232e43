#!/usr/bin/env bash
# Renders every menu screen without a display into docs/screenshots (or OUT_DIR), each at
# 1280x720 and 720x1280: the scripts in tools/screenshots/<area>/*.skv (seed 3, a fresh
# memory store, the clock at 2026-03-01 10:00). An area name as the second argument renders
# that area only. Usage: tools/menu_screenshots.sh [OUT_DIR] [AREA]
# SKORVELL_BIN picks the game binary (default build/release/skorvell, built when missing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../docs/screenshots}"
only="${2:-}"
game="${SKORVELL_BIN:-$here/../build/release/skorvell}"
[ -x "$game" ] || "$here/../scripts/build.sh" release skorvell
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$out"
for dir in "$here"/screenshots/*/; do
  area="$(basename "$dir")"
  [ -n "$only" ] && [ "$area" != "$only" ] && continue
  for script in "$dir"*.skv; do
    [ -e "$script" ] || continue
    name="$(basename "$script" .skv)"
    for size in 1280x720 720x1280; do
      # A script's first line may hold its own options: "# args: --now ...".
      args=()
      first="$(head -n 1 "$script")"
      if [[ "$first" == "# args:"* ]]; then read -r -a args <<< "${first#\# args:}"; fi
      "$game" --memory-store --quiet --seed 3 --now 2026-03-01T10:00:00 --size "$size" \
        "${args[@]}" --script "$script" --screenshot "$out/${name}_$size.png" ||
        echo "menu_screenshots: $area/$name at $size failed" >&2
      echo "$out/${name}_$size.png"
    done
  done
done
