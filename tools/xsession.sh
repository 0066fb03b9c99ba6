# shellcheck shell=bash disable=SC2034  # XS_STATUS, XS_HELD, XS_WID ... are read by the caller
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window checks and benchmarks: a private Xvfb display and the gestures of a user
# on the window Simulateur, driven by xdotool. Every wait polls for what it expects, with a
# deadline; none relies on a fixed sleep.
#
# Places are the window's stored layout in pixels from the top-left corner of the client area, as
# the build lists them in layout.txt (simulateur-layout); the menu bar lies above the client area.
#
# A view of the window that cannot be taken (the window has gone) is a failure of whatever asked
# for it, never an empty picture that compares equal to another.

# Whoever sources this file gets the options it is written for.
set -euo pipefail

XS_LAYOUT=${XS_LAYOUT:-}  # the build's layout.txt (set it before the first launch)
XS_SCREEN=${XS_SCREEN:-1280x1024x24}
XS_TITLE=${XS_TITLE:-Simulateur Moteur Pas à Pas}
XS_DIR=""
XS_XVFB_PID=""
XS_PID=""       # the program under test (or the tool wrapping it: strace, valgrind)
XS_WID=""       # its top-level window
XS_APP_PID=""   # the process that owns the window
XS_MENU_H=0     # height of its menu bar in pixels
XS_ON_EXIT=()   # the caller's own clean-up functions, run by xs_cleanup after the session's
XS_STATUS=""    # the exit status of the program, once xs_wait_exit saw it end
XS_HELD=""      # the picture that xs_expect_held saw held
# Set XS_FRAMEBUFFER=1 before xs_start to have Xvfb keep its screen in the file XS_FB (XWD), which
# a watcher can read in place without sending the server a request.
XS_FRAMEBUFFER=${XS_FRAMEBUFFER:-}
XS_FB=""

# Sets, for the stored box $1 (the form's name "Simulateur" for its client area) as read from
# $XS_LAYOUT on first use, in pixels of the client area: XS_X XS_Y XS_W XS_H to the box;
# XS_INNER_X XS_INNER_Y XS_INNER_W XS_INNER_H to the inside of its frame (a picture box's; any
# other box's is the box); XS_PICTURE_X XS_PICTURE_Y XS_PICTURE_W XS_PICTURE_H to the part of its
# picture that a picture box shows (empty for any other box).
declare -A XS_BOXES=()
xs_box() {
  if ((${#XS_BOXES[@]} == 0)); then
    [[ -s $XS_LAYOUT ]] || xs_die "no stored layout to read: XS_LAYOUT=\"$XS_LAYOUT\""
    local name box
    while read -r name box; do XS_BOXES[$name]=$box; done <"$XS_LAYOUT"
  fi
  [[ -n ${XS_BOXES[$1]:-} && $1 != probe ]] || xs_die "no box $1 in the stored layout $XS_LAYOUT"
  local twips
  read -r twips twips twips twips XS_X XS_Y XS_W XS_H XS_INNER_X XS_INNER_Y XS_INNER_W XS_INNER_H \
    XS_PICTURE_X XS_PICTURE_Y XS_PICTURE_W XS_PICTURE_H <<<"${XS_BOXES[$1]}"
}

xs_die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Polls "$@" every 50 ms until it succeeds; fails after $XS_DEADLINE seconds (default 20).
xs_wait_for() {
  local deadline=$((SECONDS + ${XS_DEADLINE:-20}))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

xs_cleanup() {
  [[ -z $XS_PID ]] || kill "$XS_PID" 2>/dev/null || true
  [[ -z $XS_XVFB_PID ]] || kill "$XS_XVFB_PID" 2>/dev/null || true
  [[ -z $XS_DIR ]] || rm -rf "$XS_DIR"
  local command
  for command in "${XS_ON_EXIT[@]}"; do "$command" || true; done
}

# Starts Xvfb on a display number it chooses itself (so that two sessions at once never share
# one), with a fresh home and run-time directory, so that what the program leaves behind (font
# cache) is found there and nowhere else.
xs_start() {
  XS_DIR=$(mktemp -d /tmp/simulateur-x.XXXXXX)
  # A caller's own clean-up goes in XS_ON_EXIT, so that this trap serves both.
  trap xs_cleanup EXIT
  local framebuffer=()
  if [[ -n $XS_FRAMEBUFFER ]]; then
    mkdir "$XS_DIR/fb"
    framebuffer=(-fbdir "$XS_DIR/fb")
    XS_FB=$XS_DIR/fb/Xvfb_screen0
  fi
  Xvfb -displayfd 3 -screen 0 "$XS_SCREEN" -nolisten tcp -noreset "${framebuffer[@]}" \
    3>"$XS_DIR/display" >"$XS_DIR/xvfb.log" 2>&1 &
  XS_XVFB_PID=$!
  xs_wait_for test -s "$XS_DIR/display" || xs_die "Xvfb did not start: $(cat "$XS_DIR/xvfb.log")"
  DISPLAY=":$(head -1 "$XS_DIR/display")"
  export DISPLAY
  xs_wait_for xdpyinfo >/dev/null 2>&1 || xs_die "Xvfb did not answer on $DISPLAY"
  mkdir -p "$XS_DIR/home" "$XS_DIR/runtime"
  chmod 700 "$XS_DIR/runtime"
  export HOME="$XS_DIR/home" XDG_RUNTIME_DIR="$XS_DIR/runtime" QT_QPA_PLATFORM=xcb
  unset SESSION_MANAGER
  # No session bus: left unset, the D-Bus library would start one through the X display
  # (dbus-launch --autolaunch), which outlives the program and holds any tracer of it.
  export DBUS_SESSION_BUS_ADDRESS=disabled:
  xs_park_pointer
}

# Moves the pointer to the screen's bottom-right corner, off every window.
xs_park_pointer() {
  local w h
  read -r w h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
  xdotool mousemove $((w - 1)) $((h - 1))
}

# Starts "$@" in the background as XS_PID and waits for its window titled $XS_TITLE.
xs_launch() {
  "$@" &
  XS_PID=$!
  xs_wait_window
}

xs_find_window() {
  XS_WID=$(xdotool search --onlyvisible --name "^$XS_TITLE\$" 2>/dev/null | head -1)
  [[ -n $XS_WID ]]
}

xs_wait_window() {
  xs_wait_for xs_find_window || xs_die "no window \"$XS_TITLE\" appeared"
  local height client
  height=$(xwininfo -id "$XS_WID" | awk '/Height:/ {print $2}')
  xs_box Simulateur
  client=$XS_H
  XS_MENU_H=$((height - client))
  XS_APP_PID=$(xdotool getwindowpid "$XS_WID")
  ((XS_MENU_H > 0)) || xs_die "the window is $height pixels high: no menu bar above $client?"
  xs_wait_for xs_drawn || xs_die "the window did not settle on its first view"
}

# True once the menu bar shows its captions and the window stays the same for 200 ms.
xs_drawn() {
  (($(xs_menu_captions | wc -l) >= 2)) && xs_settled
}

# Prints the hash of the window's pixels that import gives with the options "$@"; fails, printing
# nothing, when the window cannot be read or gives no pixels.
xs_capture() {
  local file
  file=$(mktemp "$XS_DIR/view.XXXXXX")
  # import waits for a click that picks another window when the one it is given has gone: a
  # window that is not there fails at once, and one that goes meanwhile within seconds.
  if xwininfo -id "$XS_WID" >/dev/null 2>&1 &&
    timeout 10 import -silent -window "$XS_WID" "$@" "rgb:$file" 2>/dev/null && [[ -s $file ]]
  then
    md5sum <"$file" | cut -d' ' -f1
    rm -f "$file"
  else
    rm -f "$file"
    return 1
  fi
}

# The pixels of a rectangle of the window (pixels, relative to the client area; the whole client
# area by default) as one hash.
xs_view() {
  xs_box Simulateur
  local x=${1:-0} y=${2:-0} w=${3:-$XS_W} h=${4:-$XS_H}
  xs_capture -crop "${w}x${h}+${x}+$((y + XS_MENU_H))"
}

# The main area of pictures: the box of Picture1.
xs_main_view() {
  xs_box Picture1
  xs_view "$XS_X" "$XS_Y" "$XS_W" "$XS_H"
}

# The main area's picture as drawn, as one hash: the part of its picture that Picture1 shows
# inside its frame, the same pixels as the picture's file.
xs_picture_view() {
  xs_box Picture1
  xs_capture -crop "${XS_PICTURE_W}x$XS_PICTURE_H+$XS_PICTURE_X+$((XS_PICTURE_Y + XS_MENU_H))" -depth 8
}

# Fills XS_PICTURES, from the hash that xs_picture_view gives for a picture to its name, with the
# pictures Picture$2, Picture$3 ... as the build drew them in the folder $1.
declare -A XS_PICTURES=()
xs_expect_pictures() {
  local assets=$1 n
  shift
  for n; do
    XS_PICTURES[$(convert "$assets/Picture$n.gif" -depth 8 rgb:- | md5sum | cut -d' ' -f1)]=Picture$n
  done
}

# Notes in XS_SEEN the expected picture that the main area shows now; true once every picture of
# XS_PICTURES has been seen.
declare -A XS_SEEN=()
xs_all_pictures_seen() {
  local view
  view=$(xs_picture_view) || return 1
  [[ -z ${XS_PICTURES[$view]:-} ]] || XS_SEEN[${XS_PICTURES[$view]}]=1
  ((${#XS_SEEN[@]} == ${#XS_PICTURES[@]}))
}

# True when the main area's picture stays the same for 200 ms.
xs_picture_held() {
  local a b
  a=$(xs_picture_view) || return 1
  sleep 0.2
  b=$(xs_picture_view) || return 1
  [[ $b == "$a" ]]
}

# After Esc: waits for the main area to hold one of the full-step pictures, then checks that it
# stays for n samples 200 ms apart, longer than a step of the period the caller ran at.
# Sets XS_HELD to the picture held.
xs_expect_held() {
  local n=$1 view now i
  xs_wait_for xs_picture_held || xs_die "Esc did not hold the picture"
  view=$(xs_picture_view) || xs_die "the window cannot be read"
  [[ -n ${XS_PICTURES[$view]:-} ]] || xs_die "the held view is none of the full-step pictures"
  for ((i = 0; i < n; i++)); do
    sleep 0.2
    now=$(xs_picture_view) || xs_die "the window cannot be read"
    [[ $now == "$view" ]] || xs_die "${XS_PICTURES[$view]} did not hold after Esc"
  done
  XS_HELD=${XS_PICTURES[$view]}
}

# True once two views of the window taken 200 ms apart are equal.
xs_settled() {
  local a b
  a=$(xs_view) || return 1
  sleep 0.2
  b=$(xs_view) || return 1
  [[ $b == "$a" ]]
}

# True when the main area shows a view other than $1.
xs_main_changed_from() {
  local now
  now=$(xs_main_view) || return 1
  [[ $now != "$1" ]]
}

# True when the main area's picture is another than the view $1.
xs_picture_changed_from() {
  local now
  now=$(xs_picture_view) || return 1
  [[ $now != "$1" ]]
}

# (No --sync on a move: it waits a long while when the pointer is already there, and the X server
# takes the move and the click of one xdotool call in order anyway.)

# Clicks at a place of the client area given in pixels.
xs_click() {
  xdotool mousemove --window "$XS_WID" "$1" $(($2 + XS_MENU_H)) click 1
}

# Clicks the middle of the stored box of the button (or any control) $1: Command1 "Lancer Démo",
# Command4 "Stop", Command2 "Quitter".
xs_button() {
  xs_box "$1"
  xs_click $((XS_X + XS_W / 2)) $((XS_Y + XS_H / 2))
}

# Pixel columns of the menu bar where its captions are drawn, as "from to" pairs left to right.
xs_menu_captions() {
  xs_box Simulateur
  timeout 10 import -silent -window "$XS_WID" -crop "${XS_W}x${XS_MENU_H}+0+0" -colorspace gray txt:- 2>/dev/null |
    awk -v width="$XS_W" -F'[,: ]+' 'NR > 1 && $0 !~ /^#/ {
        split($0, a, "gray\\("); v = a[2] + 0
        if (v < 110) dark[$1] = 1
      }
      END {
        for (x = 0; x < width; x++) {
          if (x in dark) { if (from < 0 || from == "") from = x; last = x; gap = 0 }
          else if (from != "" && from >= 0 && ++gap > 6) { print from, last; from = -1 }
        }
        if (from != "" && from >= 0) print from, last
      }'
}

# Opens the menu title whose caption is the $1-th drawn one (1 "?", 2 "Alimentation": the
# empty entry draws nothing) by a click on it.
xs_menu_click() {
  local from to
  read -r from to < <(xs_menu_captions | sed -n "${1}p") || true
  [[ -n $to ]] || xs_die "menu caption $1 not found in the menu bar"
  xdotool mousemove --window "$XS_WID" $(((from + to) / 2)) $((XS_MENU_H / 2)) click 1
}

xs_popup_shown() {
  [[ $(xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -vxc "$XS_WID") -gt 0 ]]
}
xs_popup_gone() { ! xs_popup_shown "$1"; }

# Opens "Alimentation" and chooses its item $1 (1 "Unipolaire", 2 "Bipolaire") with the
# keyboard, or leaves it with Esc when $1 is 0.
xs_alimentation() {
  local pid=$XS_APP_PID
  xs_menu_click 2
  xs_wait_for xs_popup_shown "$pid" || xs_die "the menu \"Alimentation\" did not open"
  if (($1 == 0)); then
    xdotool key Escape
  else
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key Return
  fi
  xs_wait_for xs_popup_gone "$pid" || xs_die "the menu \"Alimentation\" did not close"
}

# Starts the accessibility bus on the session bus of DBUS_SESSION_BUS_ADDRESS, as a desktop
# does, stops it with the session, and waits until it answers.
xs_accessibility_bus() {
  local launcher="" l
  for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x $l ]] && launcher=$l && break
  done
  [[ -n $launcher ]] || xs_die "at-spi-bus-launcher not found: install at-spi2-core"
  "$launcher" --launch-immediately >"$XS_DIR/at-spi.log" 2>&1 &
  XS_BUS_LAUNCHER=$!
  XS_ON_EXIT+=(xs_stop_accessibility_bus)
  xs_wait_for dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1 || xs_die "the accessibility bus did not start"
}
# shellcheck disable=SC2317 # called by the X session's clean-up
xs_stop_accessibility_bus() { kill "$XS_BUS_LAUNCHER" 2>/dev/null; }

xs_ended() { [[ ! -e /proc/$1 ]] || [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) == Z ]]; }

# Waits for the program to end and sets XS_STATUS to its exit status.
xs_wait_exit() {
  xs_wait_for xs_ended "$XS_PID" || xs_die "the program did not end"
  XS_STATUS=0
  wait "$XS_PID" || XS_STATUS=$?
  XS_PID=""
}

# Waits until the main area has shown $1 views different from the one it shows now.
xs_wait_main_changes() {
  local wanted=$1 seen=0 last now deadline=$((SECONDS + ${XS_DEADLINE:-20}))
  last=$(xs_main_view) || return 1
  while ((seen < wanted)); do
    ((SECONDS < deadline)) || return 1
    now=$(xs_main_view) || return 1
    [[ $now == "$last" ]] || { seen=$((seen + 1)); last=$now; }
    sleep 0.05
  done
}

# A whole demonstration as a user gives it, each gesture checked on the screen: "Unipolaire",
# "Lancer Démo" and three steps, Esc; "Bipolaire", "Lancer Démo" and three steps; "?" and the
# about panel; then "Quitter". Sets XS_STATUS to the program's exit status.
xs_demonstration() {
  local before
  xs_alimentation 1
  before=$(xs_main_view) || xs_die "the window cannot be read"
  xs_button Command1
  xs_wait_for xs_main_changed_from "$before" || xs_die "\"Lancer Démo\" changed nothing"
  xs_wait_main_changes 3 || xs_die "the unipolar motor does not step"
  xdotool key Escape
  xs_wait_for xs_settled || xs_die "Esc did not stop the motor"
  xs_alimentation 2
  before=$(xs_main_view) || xs_die "the window cannot be read"
  xs_button Command1
  xs_wait_for xs_main_changed_from "$before" || xs_die "\"Lancer Démo\" changed nothing"
  xs_wait_main_changes 3 || xs_die "the bipolar motor does not step"
  before=$(xs_main_view) || xs_die "the window cannot be read"
  xs_menu_click 1
  xs_wait_for xs_main_changed_from "$before" || xs_die "\"?\" showed no about panel"
  xs_button Command2
  xs_wait_exit
}

# CPU time of a process so far, all its threads, in nanoseconds (first field of each thread's
# /proc/<pid>/task/<tid>/schedstat): clock ticks of 10 ms are too coarse for a 1 % figure.
xs_cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d\n", n}'; }

# Context switches of all its threads so far: each one is a wake-up or a preemption.
xs_switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n + 0}'
}

# Resident memory now and at its peak, in KiB.
xs_rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
xs_hwm_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
