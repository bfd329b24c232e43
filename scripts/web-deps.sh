#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with emscripten:
# SDL2, FreeType, SDL2_mixer (WAV, and OGG through its bundled decoder), SQLite (the
# amalgamation) and pugixml. Each lands in $SKORVELL_WEB_DEPS/<name>-<version>/ and is built
# once per version; header-only libraries (fmt, spdlog, glm, stb) are linked in from the
# Debian -dev packages. Prints the folder of each library as NAME=DIR lines on stdout.
# With CI=true and no SKORVELL_WEB_DEPS the cache is ~/.cache/skorvell-web-deps.
# Needs `scripts/setup.sh --web` (emscripten, deb-src entries).
set -euo pipefail
cd "$(dirname "$0")/.."
# CI builds a fresh clone each time: there the libraries are kept outside it.
if [ -z "${SKORVELL_WEB_DEPS:-}" ] && [ "${CI:-}" = "true" ]; then
  SKORVELL_WEB_DEPS="$HOME/.cache/skorvell-web-deps"
fi
deps="${SKORVELL_WEB_DEPS:-$PWD/build/web-deps}"
mkdir -p "$deps/src"
deps="$(cd "$deps" && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
log() { echo "web-deps: $*" >&2; }

# name-version as Debian has it, without the epoch and the Debian revision
version_of() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }' |
    sed -E 's/^[0-9]+://; s/-[^-]+$//; s/\+dfsg.*//; s/\+ds.*//'
}

# Unpacks the source package once; echoes its folder.
source_of() {
  local pkg="$1" ver="$2" dir
  dir="$(find "$deps/src" -maxdepth 1 -type d -name "*-$ver*" | head -n 1)"
  if [ -z "$dir" ] || [ ! -f "$dir/.unpacked" ]; then
    log "fetching the source of $pkg $ver"
    (cd "$deps/src" && apt-get source -qq "$pkg" >/dev/null 2>"$deps/src/$pkg.log") || {
      cat "$deps/src/$pkg.log" >&2
      log "apt-get source $pkg failed (run scripts/setup.sh --web for the deb-src entry)"
      exit 1
    }
    dir="$(find "$deps/src" -maxdepth 1 -type d -name "*-$ver*" | head -n 1)"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

em_cmake_dep() {  # name version package [cmake options...]
  local name="$1" ver="$2" pkg="$3"; shift 3
  local prefix="$deps/$name-$ver"
  if [ "$(cat "$prefix/.built" 2>/dev/null)" != "$recipe" ]; then
    local src; src="$(source_of "$pkg" "$ver")"
    log "building $name $ver"
    rm -rf "$deps/build-$name" "$prefix"
    emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 &&
      cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
      cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1 || {
        tail -n 40 "$deps/build-$name.log" >&2
        log "$name failed; the log is $deps/build-$name.log"
        exit 1
      }
    echo "$recipe" >"$prefix/.built"
  fi
  echo "$name=$prefix"
}

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# The emcc default puts its own old SDL headers first; these libraries use SDL2's.
flags="-O2 -sUSE_SDL=0"
# Bump when the way a library is built changes: its cached build is then made again.
recipe=2

sdl_ver="$(version_of libsdl2)"
em_cmake_dep sdl2 "$sdl_ver" libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DCMAKE_C_FLAGS="$flags"
sdl_prefix="$deps/sdl2-$sdl_ver"

ft_ver="$(version_of freetype)"
em_cmake_dep freetype "$ft_ver" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="$flags"

mix_ver="$(version_of libsdl2-mixer)"
em_cmake_dep sdl2-mixer "$mix_ver" libsdl2-mixer -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DCMAKE_C_FLAGS="$flags"

pugi_ver="$(version_of pugixml)"
em_cmake_dep pugixml "$pugi_ver" pugixml -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$flags"

# SQLite: the amalgamation is generated on the host (tclsh, a host C compiler), then
# compiled once with emcc. One thread only, no extensions loaded from files.
sq_ver="$(version_of sqlite3)"
sq_prefix="$deps/sqlite3-$sq_ver"
if [ "$(cat "$sq_prefix/.built" 2>/dev/null)" != "$recipe" ]; then
  src="$(source_of sqlite3 "$sq_ver")"
  log "building sqlite3 $sq_ver"
  rm -rf "$deps/build-sqlite3" "$sq_prefix"
  mkdir -p "$deps/build-sqlite3" "$sq_prefix/include" "$sq_prefix/lib"
  (cd "$deps/build-sqlite3" && "$src/configure" --disable-tcl >/dev/null &&
    make -j "$jobs" sqlite3.c >/dev/null) >"$deps/build-sqlite3.log" 2>&1 || {
    tail -n 40 "$deps/build-sqlite3.log" >&2
    log "the SQLite amalgamation failed"
    exit 1
  }
  emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_DQS=0 -c "$deps/build-sqlite3/sqlite3.c" -o "$deps/build-sqlite3/sqlite3.o"
  emar rcs "$sq_prefix/lib/libsqlite3.a" "$deps/build-sqlite3/sqlite3.o"
  cp "$deps/build-sqlite3/sqlite3.h" "$deps/build-sqlite3/sqlite3ext.h" "$sq_prefix/include/"
  echo "$recipe" >"$sq_prefix/.built"
fi
echo "sqlite3=$sq_prefix"

# Header-only: the Debian packages' own headers, seen through links (the rest of
# /usr/include must not reach the browser build).
hdr="$deps/headers"
mkdir -p "$hdr/include"
for d in fmt spdlog glm stb; do
  [ -d "/usr/include/$d" ] || { log "missing /usr/include/$d (scripts/setup.sh)"; exit 1; }
  ln -sfn "/usr/include/$d" "$hdr/include/$d"
done
echo "headers=$hdr"
