#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts on a desktop: the program, the desktop entry "Simulateur Moteur Pas
# à Pas", the icon at 16 to 256 pixels in the hicolor theme, metainfo that AppStream accepts and
# the French manual page; `--target uninstall` takes all of it away again. The .deb that CPack
# builds depends on the program's libraries without anyone typing them, and on the platform
# plugin it loads.
#   install_test.sh <simulateur> <build dir>
set -euo pipefail
build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$root/usr" >/dev/null
[[ -x $root/usr/bin/simulateur ]] || fail "no program in bin/"
entries=("$root"/usr/share/applications/*.desktop)
((${#entries[@]} == 1)) || fail "not one desktop entry: ${entries[*]}"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
grep -qx 'Name=Simulateur Moteur Pas à Pas' "$entry" || fail "the entry's name"
grep -qx 'Exec=simulateur' "$entry" || fail "the entry does not run simulateur"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x${size}" ]] || fail "icon $icon"
done
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$root/validate.log" 2>&1 ||
  fail "appstreamcli rejects the metainfo: $(cat "$root/validate.log")"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"

man=$root/usr/share/man/man1/simulateur.1.gz
[[ -f $man ]] || fail "no manual page simulateur(1)"
zcat "$man" | grep -q '^\.SH OPTIONS' || fail "the manual page says nothing of options"
for doc in copyright changelog.Debian.gz; do
  [[ -f $root/usr/share/doc/simulateur/$doc ]] || fail "no $doc in usr/share/doc/simulateur"
done

# Uninstalling leaves nothing behind in the prefix but its own empty bin/ and share/.
cmake --build "$build" --target uninstall >"$root/uninstall.log" 2>&1 ||
  fail "uninstall: $(cat "$root/uninstall.log")"
left=$(cd "$root/usr" && find . -mindepth 1 ! -path ./bin ! -path ./share | head -5)
[[ -z $left ]] || fail "uninstall left: $left"

(cd "$root" && cpack --config "$build/CPackConfig.cmake" -B "$root/package" >cpack.log 2>&1) ||
  fail "cpack: $(cat "$root/cpack.log")"
debs=("$root"/package/*.deb)
((${#debs[@]} == 1)) || fail "not one .deb: ${debs[*]}"
depends=$(dpkg-deb -f "${debs[0]}" Depends)
for library in qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  [[ $depends == *"$library "* || $depends == *"$library,"* || $depends == *"$library" ]] ||
    fail "the package does not depend on $library: $depends"
done
[[ $(dpkg-deb -f "${debs[0]}" Recommends) == qt6-wayland ]] || fail "qt6-wayland not recommended"
dpkg-deb -c "${debs[0]}" >"$root/contents"
grep -q "./usr/share/applications/$id.desktop" "$root/contents" || fail "no desktop entry packaged"
echo "installed as $id; the package depends on: $depends"
