#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, Debian's screen reader, says of the real window driven from the keyboard: Orca in
# French runs in this test's own session bus, accessibility bus and Xvfb display, with a home and
# settings of its own and a speech server that says nothing but writes down every utterance, which
# orca_test.py compares with what each key must make it say. Orca's own log is kept beside it.
#   orca_test.sh <simulateur> <build dir> <source dir>
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  exec dbus-run-session -- bash "$0" --inside "$@"
fi
shift
program=$1 source_dir=$3
bus=$DBUS_SESSION_BUS_ADDRESS
# shellcheck source=../../tools/xsession.sh
source "$source_dir/tools/xsession.sh"
xs_start
# The session bus of this test, which the X session's set-up leaves out.
export DBUS_SESSION_BUS_ADDRESS=$bus
command -v orca >/dev/null || xs_die "orca not found: install orca"
launcher=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [[ -x $l ]] && launcher=$l && break
done
[[ -n $launcher ]] || xs_die "at-spi-bus-launcher not found: install at-spi2-core"
"$launcher" --launch-immediately >"$XS_DIR/at-spi.log" 2>&1 &
launcher_pid=$!
XS_ON_EXIT+=("kill $launcher_pid 2>/dev/null")
xs_wait_for dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>&1 || xs_die "the accessibility bus did not start"

# Orca's settings, its first start already made: speech through the silent server, no braille,
# no echo of the keys pressed (the test hears what the window says, not the keys).
mkdir -p "$XS_DIR/orca"
cat >"$XS_DIR/orca/user-settings.conf" <<'EOF'
{
  "general": {
    "speechServerFactory": "silent_speech",
    "enableSpeech": true,
    "enableBraille": false,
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
# Orca speaks French as a French desktop's does; its messages need no generated locale.
SIMULATEUR_SPEECH_LOG=$speech PYTHONPATH=$source_dir/tests/ui LANGUAGE=fr \
  orca -u "$XS_DIR/orca" --debug-file "$XS_DIR/orca.log" >"$XS_DIR/orca.out" 2>&1 &
orca_pid=$!
XS_ON_EXIT+=("kill $orca_pid 2>/dev/null")
# Its greeting, once it reads the desktop.
XS_DEADLINE=60 xs_wait_for grep -q "speak" "$speech" ||
  xs_die "Orca did not start: $(tail -5 "$XS_DIR/orca.out")"

xs_launch "$program"
xdotool windowfocus --sync "$XS_WID"
export XS_WID
/usr/bin/python3 "$source_dir/tests/ui/orca_test.py" "$speech"
