#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under its own Xvfb display, driven with xdotool as a user would: "Unipolaire",
# "Lancer Démo", then the main area must show Picture1, Picture3, Picture5 and Picture7 (full step
# forward, as HScroll2 starts at 0), exactly as the build drew them; Esc holds the picture shown;
# "Quitter" ends the program with status 0. The window gets the program's icon, at 16 and 32
# pixels, for a window manager to show (it is read once the first frame is out). Every wait
# polls with a deadline.
#   window_test.sh <simulateur> <build dir, whose assets/ holds the GIFs> <source dir>
set -euo pipefail
program=$1 assets=$2/assets
XS_LAYOUT=$2/layout.txt
source "$3/tools/xsession.sh"
xs_start

xs_expect_pictures "$assets" 1 3 5 7

xs_launch "$program"
has_icon() {
  local sizes
  sizes=$(xprop -id "$XS_WID" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u)
  [[ $sizes == *"Icon (16 x 16)"* && $sizes == *"Icon (32 x 32)"* ]]
}
xs_wait_for has_icon || xs_die "the window has no icon of 16 and 32 pixels"
xs_alimentation 1
xs_button Command1

xs_wait_for xs_all_pictures_seen || xs_die "the main area showed only: ${!XS_SEEN[*]}"

xdotool key Escape
# Stepping at 100 ms would have moved on many times over these 2 s.
xs_expect_held 10

xs_button Command2
xs_wait_exit
((XS_STATUS == 0)) || xs_die "\"Quitter\" ended the program with status $XS_STATUS"
echo "${!XS_SEEN[*]} seen, ${XS_HELD} held, status 0 after Quitter"
