#!/usr/bin/env bash
# Installs every Debian package the game, its tests and benchmarks need. Idempotent and
# quiet when everything is already there.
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

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
