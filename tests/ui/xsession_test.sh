#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks of tools/xsession.sh answer from what the window shows, and fail when it shows
# nothing: on the live window at load each answers as it should, and once the window has vanished
# every one of them fails, rather than taking two empty views for a still or a changed picture.
#   xsession_test.sh <simulateur> <build dir> <source dir>
set -euo pipefail
program=$1
XS_LAYOUT=$2/layout.txt
source "$3/tools/xsession.sh"
xs_start
xs_launch "$program"
at_load=$(xs_main_view) || xs_die "the window at load cannot be read"

# Each row: what it checks | pass or fail | the check and its arguments.
alive=(
  "a view of the window is taken|pass|xs_view"
  "the window at load is settled|pass|xs_settled"
  "the picture at load is held|pass|xs_picture_held"
  "the main area has not changed from its view at load|fail|xs_main_changed_from $at_load"
)
vanished=(
  "a view of the vanished window is refused|fail|xs_view"
  "a view of its main area is refused|fail|xs_main_view"
  "its picture is refused|fail|xs_picture_view"
  "the vanished window is not settled|fail|xs_settled"
  "its picture is not held|fail|xs_picture_held"
  "its main area has not changed from the view at load|fail|xs_main_changed_from $at_load"
  "its main area has not changed from an empty view|fail|xs_main_changed_from $(md5sum </dev/null | cut -d' ' -f1)"
  "it has not shown every picture|fail|xs_all_pictures_seen"
  "it has not changed once more|fail|xs_wait_main_changes 1"
)

failed=0
check_rows() {
  local row what expected command got
  for row; do
    IFS='|' read -r what expected command <<<"$row"
    read -ra command <<<"$command"
    if "${command[@]}" >/dev/null 2>&1; then got=pass; else got=fail; fi
    if [[ $got == "$expected" ]]; then
      echo "ok: $what"
    else
      echo "FAILED: $what: ${command[0]} gave $got" >&2
      failed=$((failed + 1))
    fi
  done
}

check_rows "${alive[@]}"
kill -KILL "$XS_PID"
xs_wait_exit
window_gone() { ! xwininfo -id "$XS_WID" >/dev/null 2>&1; }
xs_wait_for window_gone || xs_die "the window outlived its program"
# The pictures it could have shown, so that seeing none is an answer to give.
xs_expect_pictures "$2/assets" 1 3
XS_DEADLINE=1 check_rows "${vanished[@]}"
((failed == 0)) || xs_die "$failed row(s) failed"
