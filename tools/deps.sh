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
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)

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
