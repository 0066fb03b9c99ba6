#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display to open, the program says so in one line and ends with status 1, never with
# an abort and its core dump. It takes no command line: an argument naming another platform
# changes nothing.
#   no_display_test.sh <simulateur>
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A display number without a server behind it.
n=4242
while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done

cases=(
  "no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM|"
  "a DISPLAY without a server|DISPLAY=:$n"
  "the xcb platform asked for without DISPLAY|QT_QPA_PLATFORM=xcb"
  "a DISPLAY without a server and -platform offscreen as argument|DISPLAY=:$n|-platform offscreen"
)
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r name settings args <<<"$c"
  rc=0
  # An argument obeyed would open the offscreen platform and run on: the deadline ends that.
  # shellcheck disable=SC2086
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $settings "$program" $args \
    >"$out/stdout" 2>"$out/stderr" </dev/null || rc=$?
  lines=$(wc -l <"$out/stderr")
  if ((rc != 1)) || ((lines != 1)) || ! grep -q '^simulateur : .*affichage' "$out/stderr"; then
    echo "FAIL: $name: status $rc, $lines lines:" >&2
    cat "$out/stderr" >&2
    status=1
  else
    echo "ok: $name: $(cat "$out/stderr")"
  fi
done
exit $status
