#!/usr/bin/env bash
# Installs every Debian package the game, its tests and benchmarks need. Idempotent and
# quiet when everything is already there.
# setup.sh --web also installs the browser build's toolchain (emscripten, tcl for SQLite's
# amalgamation, the browser the web tests drive, the OGG encoder, the font cutter) and a
# deb-src entry, so the web build can fetch the sources of the libraries it compiles to
# WebAssembly.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libglm-dev libstb-dev libpugixml-dev libsqlite3-dev libspdlog-dev libfmt-dev
  libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  xvfb xauth
)
WEB_PACKAGES=(emscripten dpkg-dev tcl fonts-dejavu-core fonttools chromium vorbis-tools python3 bc)

web=0
[ "${1:-}" = "--web" ] && web=1
[ $web -eq 1 ] && PACKAGES+=("${WEB_PACKAGES[@]}")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The web build runs `apt-get source`, which needs deb-src entries. Mirrors the machine's
# own Debian entries as source entries, once.
has_deb_src() {
  grep -rqsE '^(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
add_deb_src() {
  local added=0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/skorvell-deb-src.sources >/dev/null
    added=1
  elif [ -f /etc/apt/sources.list ] && grep -qE '^deb[[:space:]]' /etc/apt/sources.list; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb[[:space:]]/deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/skorvell-deb-src.list >/dev/null
    added=1
  fi
  if [ $added -eq 0 ]; then
    echo "setup: no Debian entry found to mirror as deb-src; add one by hand" >&2
    return 1
  fi
  echo "setup: added deb-src entries for the web build"
}

updated=0
if [ $web -eq 1 ] && ! has_deb_src; then
  add_deb_src
  $SUDO apt-get update -qq
  updated=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
[ $updated -eq 1 ] || $SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
