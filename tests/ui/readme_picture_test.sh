#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's picture of the window, docs/window.png, is still what the program draws during a
# bipolar run: tools/screenshots takes it again from the program as built, and every pixel must
# be the same. When the window's look changes on purpose, bash tools/screenshots writes it anew.
#   readme_picture_test.sh <build dir> <source dir>
set -euo pipefail
build=$1 source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$source/tools/screenshots" --window "$out/window.png" "$build"
differ=$(compare -metric AE "$out/window.png" "$source/docs/window.png" null: 2>&1) || true
if [[ $differ != 0 ]]; then
  cp "$out/window.png" "$build/window-seen.png"
  echo "FAIL: the window draws differently from docs/window.png ($differ pixels; seen:" \
    "$build/window-seen.png); bash tools/screenshots writes the README's pictures anew" >&2
  exit 1
fi
echo "docs/window.png is what the program draws"
