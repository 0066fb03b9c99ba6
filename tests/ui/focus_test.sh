#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard's place is always drawn, as a sighted keyboard user needs: in the real window under
# its own Xvfb display, a screenshot after F10 and after each arrow along the menu bar must show
# the entry under the keyboard highlighted, and where it is expected, while the pointer over the
# bar highlights nothing; and after each Tab the focus is drawn on the control it reached, round
# to "Lancer Démo". Every wait polls with a deadline.
#   focus_test.sh <simulateur> <build dir> <source dir>
# The polls below are called through xs_wait_for, which shellcheck does not follow.
# shellcheck disable=SC2317
set -euo pipefail
program=$1
XS_LAYOUT=$2/layout.txt
# shellcheck source=../../tools/xsession.sh
source "$3/tools/xsession.sh"
xs_start

# The highlight colour of the window's own style.
highlight="308CC6"

# The columns of the menu bar drawn in the highlight colour, as "from to", or nothing.
highlighted_columns() {
  xs_box Simulateur
  import -silent -window "$XS_WID" -crop "${XS_W}x${XS_MENU_H}+0+0" -depth 8 txt:- 2>/dev/null |
    awk -F'[,: ]+' -v want="#$highlight" 'toupper($0) ~ want {
        x = $1 + 0; if (from == "" || x < from) from = x; if (x > to) to = x
      }
      END { if (from != "") print from, to }'
}

xs_launch "$program"
# The window manager of a desktop gives a new window the keyboard; this bare X server does not.
xdotool windowfocus --sync "$XS_WID"
((XS_MENU_H > 0)) || xs_die "no menu bar"
# The captions' columns, left to right: "?" then "Alimentation" (the empty entry draws none).
mapfile -t captions < <(xs_menu_captions)
((${#captions[@]} == 2)) || xs_die "the menu bar shows ${#captions[@]} captions, not 2"
read -r q_from q_to <<<"${captions[0]}"
read -r a_from a_to <<<"${captions[1]}"

# Which entry the highlight $1 ("from to") lies over: the one whose caption it holds, or the empty
# one between them.
entry_under() {
  local from to
  read -r from to <<<"$1"
  if ((from <= q_from && to >= q_to)); then
    echo "?"
  elif ((from <= a_from && to >= a_to)); then
    echo "Alimentation"
  elif ((from > q_to && to < a_from)); then
    echo "vide"
  else
    echo "ailleurs"
  fi
}

# Polls until the highlight lies over the entry $1; sets seen to where it was last found.
seen=""
highlight_over() {
  local columns
  columns=$(highlighted_columns)
  seen="${columns:-aucune}"
  [[ -n $columns && $(entry_under "$columns") == "$1" ]]
}

# The pointer over "Alimentation", with no click, gives the bar no keyboard: it looks as it did.
xdotool mousemove --window "$XS_WID" $(((a_from + a_to) / 2)) $((XS_MENU_H / 2))
xs_wait_for xs_settled
if [[ -z $(highlighted_columns) ]]; then
  echo "ok   the pointer over the menu bar highlights nothing"
else
  echo "FAIL the pointer over the menu bar highlights an entry"
  exit 1
fi
xs_park_pointer

# Each row: the key, the entry it must highlight.
rows=(
  "F10|?"
  "Right|vide"
  "Right|Alimentation"
  "Left|vide"
  "Left|?"
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r key entry <<<"$row"
  xdotool key "$key"
  if xs_wait_for highlight_over "$entry"; then
    echo "ok   $key: the menu-bar entry « $entry » is drawn highlighted"
  else
    echo "FAIL $key: no highlight over « $entry » (highlighted columns: $seen)"
    failed=1
  fi
done

# Esc leaves the bar: nothing in it stays highlighted, and the focus is drawn on "Lancer Démo"
# again, as at load.
xdotool key Escape
no_highlight() { [[ -z $(highlighted_columns) ]]; }
if xs_wait_for no_highlight; then
  echo "ok   Escape: the menu bar is left and no entry stays highlighted"
else
  echo "FAIL Escape: an entry stays highlighted after the menu bar is left"
  failed=1
fi

# The Tab cycle from "Lancer Démo": after each press the focus is drawn somewhere new, and drawn
# at all, for the client area differs both from the stop before and from its look while the menu
# bar holds the keyboard and no control shows a focus. Back on "Lancer Démo", the cycle is done.
xs_wait_for xs_settled
start=$(xs_view)
xdotool key F10
xs_wait_for highlight_over "?" || xs_die "F10 did not reach the menu bar"
unfocused=$(xs_view)
xdotool key Escape
changed_from() { [[ $(xs_view) != "$1" ]]; }
shows_view() { [[ $(xs_view) == "$1" ]]; }
xs_wait_for shows_view "$start" || xs_die "Esc did not give the focus back"
previous=$start stops=0
while ((stops < 40)); do
  xdotool key Tab
  stops=$((stops + 1))
  if ! xs_wait_for changed_from "$previous"; then
    echo "FAIL Tab $stops: nothing on screen shows where the focus went"
    failed=1
    break
  fi
  xs_wait_for xs_settled
  previous=$(xs_view)
  if [[ $previous == "$start" ]]; then
    echo "ok   Tab $stops came back to « Lancer Démo », the focus drawn at every stop"
    break
  fi
  if [[ $previous == "$unfocused" ]]; then
    echo "FAIL Tab $stops: the focus is on something that draws no focus"
    failed=1
  fi
done
((stops < 40)) || { echo "FAIL 40 Tabs never came back to « Lancer Démo »"; failed=1; }
exit "$failed"
