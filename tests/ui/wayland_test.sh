#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a Wayland session: under weston's headless backend, with no X display, the
# window opens natively on Wayland (Qt's wayland platform), maps, keeps its layout (the stored
# client area under the menu bar, minimum and maximum size equal, so not resizable), tells the
# compositor the desktop entry's name as its app id, and the program ends with status 0 once the
# window is closed. Every wait polls with a deadline.
#   wayland_test.sh <simulateur> <plugin folder holding generic/libsimulateur-probe.so>
#                   <the build's layout.txt>
set -euo pipefail
program=$1 plugins=$2 layout=$3
fail() {
  echo "FAIL: $*" >&2
  [[ -z ${dir:-} || ! -f $dir/weston.log ]] || tail -5 "$dir/weston.log" >&2
  exit 1
}
dir=$(mktemp -d /tmp/simulateur-wayland.XXXXXX)
chmod 700 "$dir"
weston_pid=""
cleanup() {
  [[ -z $weston_pid ]] || kill "$weston_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

socket=wayland-simulateur
XDG_RUNTIME_DIR=$dir weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --no-config --width=1024 --height=768 >"$dir/weston.log" 2>&1 &
weston_pid=$!
deadline=$((SECONDS + 20))
until [[ -S $dir/$socket ]]; do
  if ((SECONDS >= deadline)) || ! kill -0 "$weston_pid" 2>/dev/null; then
    fail "weston did not start"
  fi
  sleep 0.05
done

# Under the sanitizers (tools/check-sanitizers), Mesa's EGL driver, which the Wayland plugin loads
# for OpenGL windows and unloads at exit, leaves an allocation that LeakSanitizer can no longer
# name, so cannot be told apart from one of the program's. The window draws into shared memory
# either way; there the plugin is told to load no EGL.
egl=()
[[ -z ${ASAN_OPTIONS:-} ]] || egl=(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)
status=0
env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_SOCKET HOME="$dir" XDG_RUNTIME_DIR="$dir" \
  WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
  QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS="simulateur-probe:$dir/report" "${egl[@]}" \
  timeout 30 "$program" >"$dir/program.log" 2>&1 || status=$?
((status == 0)) || fail "the program ended with status $status: $(grep -v '^\[' "$dir/program.log" | tail -5)"
[[ -f $dir/report ]] || fail "the window never mapped"

declare -A report=()
while read -r key value; do report[$key]=$value; done <"$dir/report"
menu=${report[menu-bar]}
[[ ${report[platform]} == wayland ]] || fail "opened on ${report[platform]}, not natively on Wayland"
((menu > 0)) || fail "no menu bar"
# The client area in pixels, as the build lists it.
read -r _ _ _ _ _ _ _ width height _ < <(grep '^Simulateur ' "$layout") || fail "no client area in $layout"
size="${width}x$((height + menu))"
[[ ${report[window]} == "$size" ]] ||
  fail "window ${report[window]}, not $size ($width x $height under a menu bar of $menu)"
[[ ${report[minimum]} == "$size" && ${report[maximum]} == "$size" ]] ||
  fail "resizable: minimum ${report[minimum]}, maximum ${report[maximum]}"
[[ ${report[title]} == "Simulateur Moteur Pas à Pas" ]] || fail "title ${report[title]}"
# What went over the wire to the compositor.
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("fr\.lorvand\.Simulateur")' "$dir/program.log" ||
  fail "the app id sent is not fr.lorvand.Simulateur"
grep -q "xdg_toplevel@[0-9]*\.set_max_size(${size/x/, })" "$dir/program.log" ||
  fail "the compositor was not told the fixed size $size"
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$dir/program.log" || fail "no picture was sent"
echo "native Wayland window $size (menu bar $menu), app id fr.lorvand.Simulateur, status 0"
