#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the devserver need.
# Idempotent: checks each package with dpkg -s and only touches apt when one is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  clang libclang-rt-14-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev
  libssl-dev
  zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  xvfb
  fonts-noto-cjk
  libsqlite3-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libbox2d-dev
  librsvg2-bin
  vorbis-tools
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo -n"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq </dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
