#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against; does nothing when all are present.
# Runs as root with apt-get, or through sudo. --web adds what the web build needs.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libegl-dev libgl1-mesa-dri
  libstb-dev fonts-dejavu-core libglm-dev nlohmann-json3-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  dpkg-dev
)
# --web: the web build's toolchain and test browser too (scripts/web-deps.sh, scripts/test-web.sh).
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium python3-fonttools)
  # Node.js may come from elsewhere than Debian (with its own npm, which Debian's npm conflicts
  # with): Debian's packages only where the commands are missing.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
