#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Another font of the same family as the lettering's, Liberation 1.07 (Debian's fonts-liberation,
# unpacked into a folder of the build and offered to fontconfig for this test alone, never
# installed), changes nothing: simulateur-draw draws every picture and icon with the same bytes,
# and the real window's client area (every caption in it) shows the same pixels at load. Nor do
# the system's rules of rendering: under an empty fontconfig configuration, under rules that say
# the opposite of the system's (no smoothing, full hinting, a subpixel order, the automatic
# hinter) and under a GNOME desktop's X resources saying the same, the client area shows the same
# pixels.
#   fonts_test.sh <simulateur> <build dir> <source dir> <simulateur-draw>
set -euo pipefail
program=$1 build=$2 draw=$4
XS_LAYOUT=$2/layout.txt
source "$3/tools/xsession.sh"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

other=$build/other-fonts
if [[ ! -d $other/root/usr/share/fonts ]]; then
  rm -rf "$other"
  mkdir -p "$other/download"
  (cd "$other/download" && apt-get download fonts-liberation >download.log 2>&1) ||
    fail "cannot download fonts-liberation: $(cat "$other/download/download.log")"
  dpkg-deb -x "$other"/download/fonts-liberation_*.deb "$other/root"
fi
mkdir -p "$other/cache"
# Only the other Liberation and DejaVu (the menu bar's face) are offered, so that any request
# for the family "Liberation Sans", Serif or Mono can be met by version 1.07 alone.
cat >"$other/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$other/root/usr/share/fonts</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>$other/cache</cachedir>
</fontconfig>
CONF
with_other() { FONTCONFIG_FILE=$other/fonts.conf "$@"; }
for family in "Liberation Sans:bold" "Liberation Serif:bold:italic" "Liberation Mono:bold:italic"; do
  [[ $(with_other fc-match -f '%{file}' "$family") == "$other"/* ]] ||
    fail "fontconfig does not offer the other $family"
done

# The pictures and the icons, drawn again with the other family on offer.
redrawn=$(mktemp -d)
remove_redrawn() { rm -rf "$redrawn"; }
XS_ON_EXIT+=(remove_redrawn)
trap xs_cleanup EXIT
mapfile -t fonts < <(printf '%s\n' "$build"/assets/fonts/*.ttf)
with_other env QT_QPA_PLATFORM=offscreen "$draw" "$redrawn" "${fonts[@]}" 2>/dev/null
count=0
for file in "$redrawn"/*.gif "$redrawn"/*.ico "$redrawn"/icon-*.png; do
  cmp -s "$file" "$build/assets/$(basename "$file")" ||
    fail "$(basename "$file") changes when Liberation 1.07 is offered"
  count=$((count + 1))
done
((count >= 26)) || fail "only $count pictures drawn"

# The window at load, without and with the other family on offer.
xs_start
view_at_load() {
  xs_park_pointer  # off the place where the last run's "Quitter" was clicked
  xs_launch "$@"
  local view
  view=$(xs_view)
  xs_button Command2
  xs_wait_exit
  ((XS_STATUS == 0)) || fail "the program ended with status $XS_STATUS"
  echo "$view"
}
alone=$(view_at_load "$program")
offered=$(view_at_load env FONTCONFIG_FILE="$other/fonts.conf" "$program")
[[ $alone == "$offered" ]] || fail "the window's captions change when Liberation 1.07 is offered"
echo "$count pictures and the window's captions are the same with Liberation 1.07 on offer"

# fontconfig's rules: none at all, or the system's followed by rules against each of its choices.
rules=$build/fontconfig-rules
mkdir -p "$rules/cache"
cat >"$rules/empty.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$rules/cache</cachedir>
</fontconfig>
CONF
cat >"$rules/contrary.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  </match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdlight</const></edit>
  </match>
</fontconfig>
CONF
# The desktop's rendering settings as X resources, which the toolkit reads under GNOME and XFCE.
with_xft() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
    $'Xft.antialias:\t0\nXft.hinting:\t1\nXft.hintstyle:\thintfull\nXft.rgba:\trgb\n'
  "$@"
  xprop -root -remove RESOURCE_MANAGER
}
rendering=(
  "an empty fontconfig configuration|env FONTCONFIG_FILE=$rules/empty.conf"
  "fontconfig's rules against the system's|env FONTCONFIG_FILE=$rules/contrary.conf"
  "a GNOME desktop's X resources against them|with_xft env XDG_CURRENT_DESKTOP=GNOME"
)
for row in "${rendering[@]}"; do
  IFS='|' read -r name settings <<<"$row"
  # shellcheck disable=SC2086 # the settings are words of a command
  under=$(view_at_load $settings "$program")
  [[ $under == "$alone" ]] || fail "the window's captions change under $name"
  echo "the window's captions are the same under $name"
done
