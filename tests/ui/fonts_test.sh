#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Another font of the same family as the lettering's, Liberation 1.07 (Debian's fonts-liberation,
# unpacked into a folder of the build and offered to fontconfig for this test alone, never
# installed), changes nothing: simulateur-draw draws every picture and icon with the same bytes,
# and the real window's client area (every caption in it) shows the same pixels at load.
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
