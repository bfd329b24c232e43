#!/usr/bin/env bash
# Renders the game (or the demo, or a scenario) without a display and writes the last
# frame as PNG. Usage: tools/screenshot.sh OUT.png [SECONDS] [more game options...]
#   tools/screenshot.sh demo.png 2 --demo
#   tools/screenshot.sh menu.png 5 --size 1024x768
# Set SDL_VIDEODRIVER=x11 to render through an X server (xvfb-run) instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:?usage: screenshot.sh OUT.png [SECONDS] [options...]}"
shift
seconds="${1:-3}"
[ $# -gt 0 ] && shift
game="${SKORVELL_BIN:-$here/../build/release/skorvell}"
[ -x "$game" ] || "$here/../scripts/build.sh" release skorvell
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec "$game" --memory-store --quiet --seconds "$seconds" --screenshot "$out" "$@"
