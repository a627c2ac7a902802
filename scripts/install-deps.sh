#!/usr/bin/env bash
# Installs the Debian packages Morvalen needs to build, test, package and run. Safe to run again.
set -euo pipefail

packages=(
  git cmake ninja-build g++ clang libclang-rt-dev clang-format
  libgtest-dev libbenchmark-dev libpugixml-dev
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-translations-l10n
  xvfb xauth
  groff-base dpkg-dev file
  locales-all python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
