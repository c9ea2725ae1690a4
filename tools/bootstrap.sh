#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need (only the missing ones).
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  rapidjson-dev libplist-dev libdeflate-dev
  openjdk-17-jdk-headless openjdk-17-jre
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox fonts-dejavu-core
  xvfb xauth
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "bootstrap: these Debian packages are missing and sudo is not installed; as root run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
# Through env, because sudo does not pass the caller's environment on.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
