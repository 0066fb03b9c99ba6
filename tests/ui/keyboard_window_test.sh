#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under its own Xvfb display, driven with the keyboard alone as a person without
# a mouse would: F10 and the arrows choose "Unipolaire", Tab reaches the speed bar and End makes
# it slowest, Shift+Tab goes back to "Lancer Démo" over the covered pictures and Space launches; the main area must then
# show the full-step cycle Picture1, Picture3, Picture5 and Picture7; Tab reaches the speed bar
# again (its thumb is highlighted) and Left makes the steps faster; Esc holds the picture.
# Every wait polls with a deadline.
#   keyboard_window_test.sh <simulateur> <build dir, whose assets/ holds the GIFs> <source dir>
set -euo pipefail
program=$1 assets=$2/assets
XS_LAYOUT=$2/layout.txt
source "$3/tools/xsession.sh"
xs_start

xs_expect_pictures "$assets" 1 3 5 7

xs_launch "$program"
# The window manager of a desktop gives a new window the keyboard; this bare X server does not.
xdotool windowfocus --sync "$XS_WID"

# F10 highlights "?"; Right twice reaches "Alimentation", Down opens it on "Unipolaire".
pid=$XS_APP_PID
xdotool key F10 Right Right Down
xs_wait_for xs_popup_shown "$pid" || xs_die "F10, Right, Right, Down did not open \"Alimentation\""
xdotool key Return
xs_wait_for xs_popup_gone "$pid" || xs_die "Enter did not close \"Alimentation\""

# The speed bar's thumb, highlighted while the bar has the focus: pixels of the highlight colour
# in the bar HScroll1.
# The highlight colour of the toolkit's default style on a bare X server.
highlight="#308CC6"
bar_focused() {
  local pixels
  xs_box HScroll1
  pixels=$(timeout 10 import -silent -window "$XS_WID" \
    -crop "${XS_W}x$XS_H+$XS_X+$((XS_Y + XS_MENU_H))" \
    -depth 8 txt:- 2>/dev/null)
  [[ ${pixels^^} == *"$highlight"* ]]
}
bar_unfocused() { ! bar_focused; }
# Tab until the speed bar has the focus, at most the 17 tab stops.
tab_to_bar() {
  local i
  for ((i = 0; i < 17; i++)); do
    xdotool key Tab
    xs_wait_for xs_settled
    bar_focused && return 0
  done
  return 1
}
tab_to_bar || xs_die "Tab never reached the speed bar (or its focus does not show)"
# Before "Lancer Démo" the bar runs to 32767; the demonstration then takes 2000 ms, the slowest.
xdotool key End
# Back to "Lancer Démo": Picture1 and Picture2 lie between it and the bar in tab order, but
# under the choice page, where no one sees them, they take no focus.
xdotool key shift+Tab
xs_wait_for bar_unfocused || xs_die "Shift+Tab did not leave the speed bar"
xdotool key space

XS_DEADLINE=40 xs_wait_for xs_all_pictures_seen || xs_die "Space on \"Lancer Démo\": the main area showed only: ${!XS_SEEN[*]}"

# The time between two changes of the main area, in ms.
step_ms() {
  local a b start
  a=$(xs_picture_view)
  xs_wait_for xs_picture_changed_from "$a" || return 1
  start=$(date +%s%N)
  b=$(xs_picture_view)
  xs_wait_for xs_picture_changed_from "$b" || return 1
  echo $((($(date +%s%N) - start) / 1000000))
}
slow=$(step_ms) || xs_die "the motor does not step"
tab_to_bar || xs_die "Tab never reached the speed bar during the run"
# Fifty presses of Left take the period from 2000 ms down to 1000 ms.
xdotool key --delay 10 --repeat 50 Left
step_ms >/dev/null || xs_die "the motor stopped stepping after Left"
fast=$(step_ms) || xs_die "the motor stopped stepping after Left"
((fast < slow * 3 / 4)) || xs_die "Left did not make the steps faster: ${slow} ms then ${fast} ms"

xdotool key Escape
# At 1000 ms a step would have come within these 2.4 s.
xs_expect_held 12
echo "keyboard alone: ${!XS_SEEN[*]} seen, a step of ${slow} ms then ${fast} ms after Left, ${XS_HELD} held after Esc"
