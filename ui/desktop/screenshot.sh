#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the software centre's screenshot: the window of <simulateur> at load (menu bar and client
# area, as a window manager would frame it), under a private Xvfb, written as a PNG that holds no
# date, so that two builds of the same tree give the same file.
#   screenshot.sh <simulateur> <out.png> <the build's layout.txt>
set -euo pipefail
program=$1
out=$2
XS_LAYOUT=$3
# shellcheck source=tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"
xs_start
xs_launch "$program"
import -silent -window "$XS_WID" -strip -define png:exclude-chunks=date,time "$out.tmp.png"
xs_button Command2
xs_wait_exit
((XS_STATUS == 0)) || xs_die "the program ended with status $XS_STATUS"
mv "$out.tmp.png" "$out"
