#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's first frame is its whole load view: the first screen that the X server shows
# after the program starts is already the one it settles on, and that screen's window is, pixel
# for pixel, first-frame.png (the load view as the program has always drawn it: the choice page
# under the about panel, the photograph, every caption, the menu bar).
#   first_frame_test.sh <simulateur> <build dir> <source dir> <frame-timer>
set -euo pipefail
program=$1 timer=$4
reference=$3/tests/ui/first-frame.png
XS_SCREEN=800x600x24
XS_FRAMEBUFFER=1
source "$3/tools/xsession.sh"
xs_start

line=$("$timer" --framebuffer "$XS_FB" --quiet 1000 --first "$XS_DIR/first.ppm" -- "$program")
echo "$line"
frames=$(sed -E 's/.*frames=([0-9]+).*/\1/' <<<"$line")
((frames == 1)) || xs_die "the window showed $frames frames before settling, not its load view at once"
read -r w h < <(identify -format '%w %h\n' "$reference")
# No window manager: the window stands at the screen's top-left corner.
convert "$XS_DIR/first.ppm" -crop "${w}x${h}+0+0" +repage "$XS_DIR/window.png"
differ=$(compare -metric AE "$XS_DIR/window.png" "$reference" "$XS_DIR/difference.png" 2>&1) || true
if [[ $differ != 0 ]]; then
  cp "$XS_DIR/window.png" "$2/first-frame-seen.png"
  xs_die "the first frame differs from first-frame.png in $differ pixels (seen: $2/first-frame-seen.png)"
fi
echo "the first frame is the load view, pixel for pixel"
