#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that a command of the tree needs, when missing, without the
# packages they only recommend (which would bring services such as avahi-daemon): whatever a
# command really needs is named in its list.
#   bash tools/deps.sh [run] [web] [check] [lint] [ci]    (no argument: all of them)
# run: building the program and opening its window; web: building the page; check: building everything (benchmarks
# included) and running every test; lint: the linters of tools/check-lint; ci: the robustness,
# lint and package checks of .ci/run. Each list
# holds one package a line, so that a new need is one added line.
set -euo pipefail

# Building the program and opening its window.
run=(
  cmake
  ninja-build
  g++
  pkg-config
  qt6-base-dev
  libgif-dev
  libfontconfig-dev  # the window starts fontconfig on a thread of its own
  libxkbcommon-dev  # Qt's Gui package looks for it, and says so when it is missing
  qt6-qpa-plugins   # the window's platform plugins (xcb, offscreen), only recommended by Qt
  dpkg-dev          # dpkg-shlibdeps computes the package's dependencies (cd build && cpack)
  file              # which dpkg-shlibdeps runs through CPack
)

# Building everything and running every test headless (tools/check).
check=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev     # the model benchmark
  fonts-dejavu-core    # the menu bar's face, the same on every test machine
  xvfb
  xdotool
  x11-utils
  imagemagick
  firefox-esr          # the page's tests in a second browser, driven over WebDriver BiDi
  appstream
  desktop-file-utils
  binutils             # objcopy and strip for the package's debug symbols
  weston               # the Wayland test's compositor
  qt6-wayland          # the Wayland platform plugin
  dbus-daemon          # the accessibility test's own session bus (dbus-run-session)
  at-spi2-core         # and its accessibility bus, as a Debian desktop runs it
  python3-pyatspi      # read by the test as a screen reader reads it
  gir1.2-atspi-2.0
  orca                 # the screen reader that the screen reader test listens to
  espeak-ng            # and the French voice that times how long its speech lasts
  chromium-l10n        # and the browser it reads the page in, speaking French as a class's does
  adwaita-qt6          # the theme test's dark style
  qt6ct                # and its dark palette, as a desktop's settings give it
  qt6-gtk-platformtheme  # and GTK's platform theme, which a GNOME desktop gives every Qt program
  qt6-xdgdesktopportal-platformtheme  # and the desktop portal's, which sandboxed programs get
  strace               # the fontconfig test watches the window's start through it
)

# The page build/web/index.html (tools/web; tools/check builds and tests it too).
web=(
  emscripten           # the model in WebAssembly, and the Node that runs it
  python3-fonttools    # the captions' faces, subset to the characters the form uses
  python3-munkres      # which fonttools takes in place of scipy, 390 MB that the page never uses
  python3-brotli       # which fonttools needs to write them as WOFF2
  python3-pil          # the generated pictures written again as PNG, in fewer bytes
  chromium             # draws the load view once as the page's markup; the page's tests drive it
)

# The linters of every shell, JavaScript and Python file (tools/check-lint); ESLint itself comes
# from the npm registry, at the versions of tools/lint/package-lock.json.
lint=(
  shellcheck
  pyflakes3
  git                  # lists the tree's files
)

# The robustness and package checks that CI runs after tools/check.
ci=(
  strace
  valgrind
  clang-tidy
  lintian
  reuse
  appstream-compose    # appstreamcli compose, as a software centre's catalogue is made
  mmdebstrap
)

wanted=()
(($#)) || set -- run check ci
for set in "$@"; do
  case $set in
    run) wanted+=("${run[@]}") ;;
    web) wanted+=("${run[@]}" "${web[@]}") ;;
    check) wanted+=("${run[@]}" "${web[@]}" "${check[@]}") ;;
    lint) wanted+=("${lint[@]}") ;;
    ci) wanted+=("${run[@]}" "${web[@]}" "${check[@]}" "${lint[@]}" "${ci[@]}") ;;
    *)
      echo "deps.sh : pas de liste de paquets « $set » (run, web, check, lint ou ci)" >&2
      exit 2
      ;;
  esac
  # Node and npm may come from outside Debian (a newer Node carries its own npm): only a missing
  # command asks for Debian's package, so that no other Node is replaced.
  if [[ $set != run ]]; then
    command -v node >/dev/null || wanted+=(nodejs)
    command -v npm >/dev/null || wanted+=(npm)
  fi
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0
# One name once, in the order first asked for.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')

# Another apt (an update running in the background) may hold the lock: wait for it a while.
# debconf asks nothing (tzdata would stop at "Geographic area:"), through sudo as well, which
# drops the environment it is called with, and in the command printed for root. Without -q, apt
# says how many packages and bytes it brings before it starts, then each package as it is set up.
install=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y
  --no-install-recommends "${missing[@]}")
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || {
    echo "deps.sh : il manque des paquets et sudo n'est pas installé ; en root, lancez :" >&2
    echo "apt-get update && ${install[*]}" >&2
    exit 1
  }
  sudo=(sudo)
fi
echo "Installation des paquets manquants : ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
# Their dependencies come with them: say how many, since the page's tools and the browsers bring
# hundreds of packages and take minutes.
all=$(apt-get -s install --no-install-recommends "${missing[@]}" 2>/dev/null | grep -c '^Inst ') ||
  true
echo "Avec leurs dépendances, ${all:-?} paquets à installer ; apt-get en donne la taille ci-dessous."
"${sudo[@]}" "${install[@]}"
