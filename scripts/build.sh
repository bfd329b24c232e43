#!/usr/bin/env bash
# Configures and builds one configuration: build.sh [release|sanitize|web] [targets...]
# web: the browser build into build/web (index.html, skorvell.js/.wasm/.data and their
# .gz); its libraries are built once per version into $SKORVELL_WEB_DEPS (default
# build/web-deps) by scripts/web-deps.sh. Needs scripts/setup.sh --web.
set -euo pipefail
cd "$(dirname "$0")/.."
config="${1:-release}"; shift || true
case "$config" in
  release)  dir=build/release;  opts=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) dir=build/sanitize; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKORVELL_SANITIZE=ON -DSKORVELL_BENCH=OFF) ;;
  web)      dir=build/web-build; opts=(-DCMAKE_BUILD_TYPE=Release -DSKORVELL_BENCH=OFF) ;;
  *) echo "build.sh: unknown configuration '$config'" >&2; exit 2 ;;
esac
if [ "${CI:-}" = "true" ]; then opts+=(-DSKORVELL_WERROR=ON); fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/skorvell-ccache}"
# Paths relative to the checkout, so a fresh clone elsewhere hits the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# The files the page loads, staged for emcc's data package: resources with every sound
# as OGG (a tenth of the WAV's size), the two faces of the font, and the scenarios.
stage_web_data() {
  local stage="$1" changed=0 f rel out
  command -v oggenc >/dev/null || { echo "build.sh: no oggenc (scripts/setup.sh --web)" >&2; exit 1; }
  mkdir -p "$stage/resources" "$stage/fonts" "$stage/tests"
  local want; want="$(mktemp)"
  while IFS= read -r -d '' f; do
    rel="${f#resources/}"
    if [[ "$f" == *.wav ]]; then
      out="$stage/resources/${rel%.wav}.ogg"
      if [ ! -f "$out" ] || [ "$f" -nt "$out" ]; then
        mkdir -p "$(dirname "$out")"
        oggenc -Q -q 3 --serial 1 -o "$out.part" "$f" && mv "$out.part" "$out"
        changed=1
      fi
    else
      out="$stage/resources/$rel"
      if [ ! -f "$out" ] || ! cmp -s "$f" "$out"; then
        mkdir -p "$(dirname "$out")"
        cp "$f" "$out"
        changed=1
      fi
    fi
    echo "$out" >>"$want"
  done < <(find resources -type f ! -name '*.md' -print0)
  # The faces cut to the scripts the game writes and its players type (Latin with its
  # accents, Greek, Cyrillic, punctuation, arrows and the few symbols): less than half the
  # size. Without fonttools the whole faces go in.
  local unicodes="U+0020-007E,U+00A0-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F"
  unicodes+=",U+20A0-20CF,U+2100-23FF,U+25A0-27BF,U+FFFD"
  for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
    [ -f "$f" ] || { echo "build.sh: no $f (fonts-dejavu-core)" >&2; exit 1; }
    out="$stage/fonts/$(basename "$f")"
    if [ ! -f "$out" ] || [ "$f" -nt "$out" ] || [ "$0" -nt "$out" ]; then
      if command -v pyftsubset >/dev/null; then
        pyftsubset "$f" --unicodes="$unicodes" --layout-features='*' --notdef-outline \
          --name-IDs='*' --output-file="$out.part" 2>/dev/null && mv "$out.part" "$out"
      else
        cp "$f" "$out"
      fi
      changed=1
    fi
    echo "$out" >>"$want"
  done
  while IFS= read -r -d '' f; do
    out="$stage/$f"
    if ! cmp -s "$f" "$out" 2>/dev/null; then mkdir -p "$(dirname "$out")"; cp "$f" "$out"; changed=1; fi
    echo "$out" >>"$want"
  done < <(find tests/scenarios tests/web -maxdepth 1 -name '*.skv' -print0 2>/dev/null)
  # Files whose source went away leave the package too.
  while IFS= read -r f; do
    if ! grep -qxF "$f" "$want"; then rm -f "$f"; changed=1; fi
  done < <(find "$stage/resources" "$stage/fonts" "$stage/tests" -type f)
  rm -f "$want"
  if [ $changed -eq 1 ] || [ ! -f "$stage/stamp" ]; then touch "$stage/stamp"; fi
}

# Raw and gzip size of each file the page downloads, and the total.
print_web_sizes() {
  local out="$1" f raw gz total_raw=0 total_gz=0
  echo "web build in $out:"
  for f in index.html skorvell.js skorvell.wasm skorvell.data; do
    raw=$(stat -c %s "$out/$f"); gz=$(stat -c %s "$out/$f.gz")
    total_raw=$((total_raw + raw)); total_gz=$((total_gz + gz))
    printf '  %-14s %10s bytes  gzip %10s bytes\n' "$f" "$raw" "$gz"
  done
  printf '  %-14s %10s bytes  gzip %10s bytes (%.1f MB, gzip %.1f MB)\n' total "$total_raw" \
    "$total_gz" "$(echo "$total_raw / 1000000" | bc -l)" "$(echo "$total_gz / 1000000" | bc -l)"
}

if [ "$config" = web ]; then
  command -v emcmake >/dev/null || { echo "build.sh: no emscripten (scripts/setup.sh --web)" >&2; exit 1; }
  # emcc runs on node; a node that is not Debian's does not see Debian's node modules.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  while IFS='=' read -r name path; do
    case "$name" in
      sdl2) opts+=(-DSKORVELL_WEB_SDL2="$path") ;;
      sdl2-mixer) opts+=(-DSKORVELL_WEB_SDL2_MIXER="$path") ;;
      freetype) opts+=(-DSKORVELL_WEB_FREETYPE="$path") ;;
      sqlite3) opts+=(-DSKORVELL_WEB_SQLITE3="$path") ;;
      pugixml) opts+=(-DSKORVELL_WEB_PUGIXML="$path") ;;
      headers) opts+=(-DSKORVELL_WEB_HEADERS="$path") ;;
    esac
  done < <(scripts/web-deps.sh)
  stage_web_data "$PWD/build/web-stage"
  out="$PWD/build/web"
  opts+=(-DSKORVELL_WEB_STAGE="$PWD/build/web-stage" -DSKORVELL_WEB_OUT="$out")
  if [ ! -f "$dir/build.ninja" ]; then
    emcmake cmake -S . -B "$dir" -G Ninja "${opts[@]}" >/dev/null
  else
    cmake "$dir" "${opts[@]}" >/dev/null
  fi
  cmake --build "$dir" --target skorvell
  cp engine/platform/web/index.html "$out/index.html"
  # Compressed copies for a server that can send them (scripts/run.sh --web does).
  for f in index.html skorvell.js skorvell.wasm skorvell.data; do
    if [ ! -f "$out/$f.gz" ] || [ "$out/$f" -nt "$out/$f.gz" ]; then gzip -9 -n -k -f "$out/$f"; fi
  done
  print_web_sizes "$out"
  exit 0
fi

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${opts[@]}" >/dev/null
else
  cmake "$dir" "${opts[@]}" >/dev/null
fi
cmake --build "$dir" ${1:+--target "$@"}
