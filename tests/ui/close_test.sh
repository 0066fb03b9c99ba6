#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the window through its close box while the motor runs ends the program, with status 0,
# as "Quitter" does. The close box is what a window manager sends: WM_DELETE_WINDOW.
#   close_test.sh <simulateur> <build dir> <source dir> <wm_close>
set -euo pipefail
program=$1 wm_close=$4
XS_LAYOUT=$2/layout.txt
source "$3/tools/xsession.sh"
xs_start

xs_launch "$program"
xs_alimentation 1
xs_button Command1
xs_wait_main_changes 2 || xs_die "the motor does not step"

"$wm_close" "$XS_WID" || xs_die "could not send the close request"
xs_wait_exit
((XS_STATUS == 0)) || xs_die "closing the window ended the program with status $XS_STATUS"
echo "closed while stepping, status 0"
