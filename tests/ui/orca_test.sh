#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, Debian's screen reader, says of the real window driven from the keyboard, or of the
# page in Debian's chromium (headful, its accessibility on): Orca in French runs in this test's
# own session bus, accessibility bus and Xvfb display, with a home and settings of its own and a
# speech server that says nothing but writes down every utterance, which orca_test.py compares
# with what each key must make it say. Orca's own log is kept beside it.
#   orca_test.sh <simulateur> <build dir> <source dir> [<the page's index.html>]
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  exec dbus-run-session -- bash "$0" --inside "$@"
fi
shift
program=$1 source_dir=$3 page=${4:-}
bus=$DBUS_SESSION_BUS_ADDRESS
XS_LAYOUT=$2/layout.txt
# shellcheck source=../../tools/xsession.sh
source "$source_dir/tools/xsession.sh"
xs_start
# The session bus of this test, which the X session's set-up leaves out.
export DBUS_SESSION_BUS_ADDRESS=$bus
command -v orca >/dev/null || xs_die "orca not found: install orca"
xs_accessibility_bus

# Orca's settings, its first start already made: speech through the silent server, no braille,
# no echo of the keys pressed (the test hears what the window says, not the keys), and a page
# that loads is not read through: its focus is told, as in the window.
mkdir -p "$XS_DIR/orca"
cat >"$XS_DIR/orca/user-settings.conf" <<'EOF'
{
  "general": {
    "speechServerFactory": "silent_speech",
    "enableSpeech": true,
    "enableBraille": false,
    "sayAllOnLoad": false,
    "pageSummaryOnLoad": false,
    "enableKeyEcho": false,
    "enableEchoByCharacter": false,
    "enableEchoByWord": false,
    "firstStart": false,
    "activeProfile": ["Default", "default"],
    "startingProfile": ["Default", "default"]
  },
  "pronunciations": {},
  "keybindings": {},
  "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF
speech=$XS_DIR/speech.log
: >"$speech"
# Orca will not start beside another Orca of the same user, even one on another display and
# other buses (another test's, or the user's own), which it looks for with pgrep: this one is
# alone on its display and buses, and its pgrep finds no other.
mkdir -p "$XS_DIR/bin"
printf '#!/bin/sh\n[ "$*" = "-u %s -x orca" ] && exit 1\nexec /usr/bin/pgrep "$@"\n' "$(id -u)" \
  >"$XS_DIR/bin/pgrep"
chmod +x "$XS_DIR/bin/pgrep"
# Starts Orca, and waits for its greeting once it reads the desktop. It speaks French as a French
# desktop's does; its messages need no generated locale.
# shellcheck disable=SC2317 # called by the X session's clean-up
stop_orca() { kill "$orca_pid" 2>/dev/null; }
start_orca() {
  PATH=$XS_DIR/bin:$PATH SIMULATEUR_SPEECH_LOG=$speech PYTHONPATH=$source_dir/tests/ui \
    LANGUAGE=fr orca -u "$XS_DIR/orca" --debug-file "$XS_DIR/orca.log" >"$XS_DIR/orca.out" 2>&1 &
  orca_pid=$!
  XS_ON_EXIT+=(stop_orca)
  XS_DEADLINE=60 xs_wait_for grep -q "speak" "$speech" ||
    xs_die "Orca did not start: $(tail -5 "$XS_DIR/orca.out")"
}

# Orca already reads the desktop when the program or the browser starts, as a screen reader user
# starts them.
start_orca
if [[ -z $page ]]; then
  xs_launch "$program"
else
  # Chromium's own sandbox cannot start as root; elsewhere it stays on. A profile of its own,
  # which offers no translation of the French page. The browser speaks French, as a French
  # class's does (its title too).
  sandbox=()
  [[ $(id -u) -ne 0 ]] || sandbox=(--no-sandbox)
  mkdir -p "$XS_DIR/profile/Default"
  echo '{"translate": {"enabled": false}}' >"$XS_DIR/profile/Default/Preferences"
  LANGUAGE=fr chromium "${sandbox[@]}" --force-renderer-accessibility \
    --user-data-dir="$XS_DIR/profile" --no-first-run --disable-gpu --disable-sync \
    --disable-background-networking --disable-component-update --disable-features=Translate \
    --window-position=0,0 --window-size=900,700 --test-type about:blank \
    >"$XS_DIR/chromium.log" 2>&1 &
  XS_PID=$!
  XS_TITLE="about:blank – Chromium"
  xs_wait_for xs_find_window || xs_die "the browser did not open"
  # The page is typed into the address bar, as a user opens it: the focus then goes from the
  # browser into the page once it is loaded, and Orca tells all that holds it.
  xdotool windowfocus --sync "$XS_WID"
  xdotool key ctrl+l
  xdotool type --delay 5 "file://$(realpath "$page")"
  xdotool key Return
  XS_TITLE="Simulateur Moteur Pas à Pas – Chromium"
  xs_wait_for xs_find_window || xs_die "the page did not open"
fi
xdotool windowfocus --sync "$XS_WID"
status=0
/usr/bin/python3 "$source_dir/tests/ui/orca_test.py" "$speech" || status=$?
# The browser ends before its profile goes.
kill "$XS_PID" 2>/dev/null || true
wait "$XS_PID" 2>/dev/null || true
XS_PID=""
exit "$status"
