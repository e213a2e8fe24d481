#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when any is missing.
# With --web also those of the web build and its browser test (emscripten, chromium).
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  nlohmann-json3-dev libfontconfig1-dev fonts-dejavu-core
  libstb-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb
)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten chromium nodejs dpkg-dev xz-utils)
  # npm comes with some Node.js builds and as a package of its own with Debian's.
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: these packages are missing and I cannot install them (not root, no sudo): ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
