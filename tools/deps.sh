#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Simulateur need, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config dpkg-dev file
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgif-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick appstream
  libxcb-damage0-dev strace valgrind clang-tidy
  emscripten fonttools python3-brotli chromium
)

# Node and npm may come from outside Debian (a newer Node carries its own npm): only a missing
# command asks for Debian's package, so that no other Node is replaced.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installation des paquets manquants : ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
