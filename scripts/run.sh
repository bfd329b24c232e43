#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
# run.sh --web [--port N]: builds the browser build and serves it on 127.0.0.1 (default port
# 8080); open the printed address in a browser. Game options go in the address's query
# string there (see README).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  port=8080
  if [ "${1:-}" = "--port" ]; then port="$2"; shift 2; fi
  "$here/setup.sh" --web
  "$here/build.sh" web
  exec /usr/bin/python3 "$here/serve_web.py" --port "$port" "$here/../build/web"
fi
"$here/setup.sh"
"$here/build.sh" release skorvell
exec "$here/../build/release/skorvell" "$@"
