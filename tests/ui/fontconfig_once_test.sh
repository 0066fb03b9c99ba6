#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Fontconfig reads its configuration once per start, however late its initialisation on the
# start-up thread ends: the window's thread must wait for it, never begin its own at the same time
# (which would read the configuration and the font cache a second time). Each start holds the
# first opening of the configuration file for 60 ms, long past the toolkit's own start.
#   fontconfig_once_test.sh <simulateur> <build dir> <source dir>
set -euo pipefail
program=$1
XS_LAYOUT=$2/layout.txt
source "$3/tools/xsession.sh"
xs_start
conf=${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}
[[ -r $conf ]] || xs_die "no fontconfig configuration $conf to watch"

for start in 1 2 3 4; do
  xs_launch strace -f -qq -o "$XS_DIR/trace" -P "$conf" -e trace=openat \
    -e inject=openat:delay_enter=60000:when=1 "$program"
  kill "$XS_APP_PID"
  wait "$XS_PID" || true
  XS_PID=""
  reads=$(grep -c "openat(.*\"$conf\"" "$XS_DIR/trace" || true)
  ((reads == 1)) || xs_die "start $start read $conf $reads times"
done
echo "fontconfig read its configuration once in each of 4 starts"
