#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader gets from the real window, read through the accessibility bus of a Debian
# desktop (at-spi2-core) with pyatspi: the names and roles of every control, exactly one step
# picture showing during a run and the one seen on screen, and the step announced after Esc.
# It starts its own session bus, accessibility bus and Xvfb display.
#   accessibility_test.sh <simulateur> <build dir, whose assets/ holds the GIFs> <source dir>
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  exec dbus-run-session -- bash "$0" --inside "$@"
fi
shift
program=$1 assets=$2/assets source_dir=$3
bus=$DBUS_SESSION_BUS_ADDRESS
XS_LAYOUT=$2/layout.txt
source "$source_dir/tools/xsession.sh"
xs_start
# The session bus of this test, which the X session's set-up leaves out.
export DBUS_SESSION_BUS_ADDRESS=$bus
# Qt joins the accessibility bus when a screen reader is known to run; say one does.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xs_accessibility_bus

xs_launch "$program"
xdotool windowfocus --sync "$XS_WID"
# The part of its picture that the main area's box shows, which the test compares with the GIFs.
xs_box Picture1
export XS_WID XS_MENU_H XS_PICTURE_X XS_PICTURE_Y XS_PICTURE_W XS_PICTURE_H
/usr/bin/python3 "$source_dir/tests/ui/accessibility_test.py" "$assets"
