#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The window keeps its own look under every desktop theme: with Adwaita-Dark as the style
# (adwaita-qt6), with a dark palette from qt6ct, and under the platform themes of GTK 3 (light and
# dark, named or chosen as a GNOME desktop does) and of the desktop portal, every pixel of the
# window, menu bar included, is the same as under the default, at load, with the menu bar under the
# keyboard and with the speed bar focused by a click. Every wait polls with a deadline.
#   theme_test.sh <simulateur> <build dir> <source dir>
set -euo pipefail
program=$1
XS_LAYOUT=$2/layout.txt
# shellcheck source=../../tools/xsession.sh
source "$3/tools/xsession.sh"
xs_start

# A dark palette as a desktop's settings give it, in this test's own home; the fonts stay the
# toolkit's default, which the menu bar follows as the user's choice rather than the theme's.
mkdir -p "$HOME/.config/qt6ct"
cat >"$HOME/.config/qt6ct/qt6ct.conf" <<'EOF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
general="Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="Monospace,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOF
# GTK's settings as a GNOME desktop with its dark style gives them: the dark variant preferred,
# and the user's font the toolkit's default, as for qt6ct.
mkdir -p "$HOME/.config/gtk-3.0"
cat >"$HOME/.config/gtk-3.0/settings.ini" <<'EOF'
[Settings]
gtk-application-prefer-dark-theme=true
gtk-font-name=Sans Serif 9
EOF
for plugin in gtk3:qt6-gtk-platformtheme xdgdesktopportal:qt6-xdgdesktopportal-platformtheme; do
  [[ -n $(find /usr/lib -path "*qt6/plugins/platformthemes/libq${plugin%%:*}.so" -print -quit) ]] ||
    xs_die "the platform theme ${plugin%%:*} is missing: install ${plugin#*:}"
done
[[ -e /usr/share/qt6ct/colors/darker.conf ]] || xs_die "qt6ct's dark palette is missing: install qt6ct"
[[ -n $(find /usr/lib -path '*qt6/plugins/styles/adwaita*' -print -quit) ]] ||
  xs_die "the Adwaita-Dark style is missing: install adwaita-qt6"

# The whole window, menu bar included, as raw pixels in $XS_DIR/$1.rgb.
shoot() { import -silent -window "$XS_WID" -depth 8 rgb:- >"$XS_DIR/$1.rgb" 2>/dev/null; }
# True when the window shows the view shot as $1.
# shellcheck disable=SC2317 # called through xs_wait_for
shows() { cmp -s <(import -silent -window "$XS_WID" -depth 8 rgb:- 2>/dev/null) "$XS_DIR/$1.rgb"; }
# shellcheck disable=SC2317 # called through xs_wait_for
shows_other_than() { ! shows "$1"; }

# The three views of the window under the theme named $1, given by the settings that follow.
views() {
  local name=$1
  shift
  xs_launch env "$@" "$program"
  xdotool windowfocus --sync "$XS_WID"
  shoot "$name-load"
  # F10: the menu bar takes the keyboard, "?" is highlighted.
  xdotool key F10
  xs_wait_for shows_other_than "$name-load" ||
    xs_die "$name: F10 changed nothing on screen"
  xs_wait_for xs_settled
  shoot "$name-menu"
  # Esc leaves the bar; a click in the speed bar's track, three quarters across, gives it the
  # focus and moves its thumb by a page.
  xdotool key Escape
  xs_wait_for shows "$name-load" ||
    xs_die "$name: Esc did not leave the menu bar"
  xs_box HScroll1
  xs_click $((XS_X + XS_W * 3 / 4)) $((XS_Y + XS_H / 2))
  xs_wait_for shows_other_than "$name-load" ||
    xs_die "$name: a click on the speed bar changed nothing on screen"
  xs_park_pointer
  xs_wait_for xs_settled
  shoot "$name-bar"
  kill "$XS_PID"
  wait "$XS_PID" 2>/dev/null || true
  XS_PID=""
  xs_wait_for xs_gone || xs_die "$name: the window did not close"
}

# shellcheck disable=SC2317 # called through xs_wait_for
xs_gone() { ! xs_find_window; }

# Theme name, then the settings that give it.
themes=(
  "default|QT_STYLE_OVERRIDE="
  "Adwaita-Dark|QT_STYLE_OVERRIDE=Adwaita-Dark"
  "qt6ct-darker|QT_QPA_PLATFORMTHEME=qt6ct"
  "gtk3-light|QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita"
  "gtk3-dark|QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark"
  "GNOME-dark|XDG_CURRENT_DESKTOP=GNOME"
  # The portal's theme is GNOME's beneath it, which takes the dark variant from GTK's settings.
  "portal-GNOME|QT_QPA_PLATFORMTHEME=xdgdesktopportal XDG_CURRENT_DESKTOP=GNOME"
)
failed=0
for row in "${themes[@]}"; do
  IFS='|' read -r name settings <<<"$row"
  # shellcheck disable=SC2086 # the settings are words of env
  views "$name" $settings
  [[ $name == default ]] && continue
  for view in load menu bar; do
    if cmp -s "$XS_DIR/default-$view.rgb" "$XS_DIR/$name-$view.rgb"; then
      echo "ok   $name, $view: the same pixels as under the default"
    else
      echo "FAIL $name, $view: the window differs from the default"
      failed=1
    fi
  done
done
exit "$failed"
