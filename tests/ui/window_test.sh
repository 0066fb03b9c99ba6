#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under its own Xvfb display, driven with xdotool as a user would: "Unipolaire",
# "Lancer Démo", then the main area must show Picture1, Picture3, Picture5 and Picture7 (full step
# forward, as HScroll2 starts at 0), exactly as the build drew them; Esc holds the picture shown;
# "Quitter" ends the program with status 0. Every wait polls with a deadline.
#   window_test.sh <simulateur> <build dir, whose assets/ holds the GIFs> <source dir>
set -euo pipefail
program=$1 assets=$2/assets
source "$3/tools/xsession.sh"
xs_start

# The main area's picture as drawn: its inner area from 2,2 inside the box at client 0,0.
picture_view() { import -silent -window "$XS_WID" -crop "533x419+2+$((2 + XS_MENU_H))" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
declare -A expected=()
for n in 1 3 5 7; do
  expected[$(convert "$assets/Picture$n.gif" -depth 8 rgb:- | md5sum | cut -d' ' -f1)]=Picture$n
done

xs_launch "$program"
xs_alimentation 1
xs_button Command1

declare -A seen=()
all_four_seen() {
  local view
  view=$(picture_view)
  [[ -n ${expected[$view]:-} ]] && seen[${expected[$view]}]=1
  ((${#seen[@]} == 4))
}
xs_wait_for all_four_seen || xs_die "the main area showed only: ${!seen[*]}"

xdotool key Escape
held() { local a; a=$(picture_view); sleep 0.2; [[ $(picture_view) == "$a" ]]; }
xs_wait_for held || xs_die "Esc did not hold the picture"
view=$(picture_view)
[[ -n ${expected[$view]:-} ]] || xs_die "the held view is none of the full-step pictures"
# Stepping at 100 ms would have moved on many times over these 2 s.
for ((i = 0; i < 10; i++)); do
  sleep 0.2
  [[ $(picture_view) == "$view" ]] || xs_die "${expected[$view]} did not hold after Esc"
done

xs_button Command2
xs_wait_exit
((XS_STATUS == 0)) || xs_die "\"Quitter\" ended the program with status $XS_STATUS"
echo "${!seen[*]} seen, ${expected[$view]} held, status 0 after Quitter"
