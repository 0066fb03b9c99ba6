#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line: --help and --version print what they should and end with status 0 before any
# display is needed; --chronogramme, like any other argument, leaves a missing display what it is.
#   arguments_test.sh <simulateur> <build-dir> <source-dir>
set -euo pipefail
program=$1 source=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
version=$(sed -n 's/^project(Simulateur VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")

# name|arguments|status|what standard output holds
cases=(
  "--help|--help|0|Usage : simulateur [--chronogramme]"
  "--help names --chronogramme|--help|0|  --chronogramme  ouvre aussi la fenêtre « Chronogramme »"
  "--version|--version|0|simulateur $version"
  "--version after another argument|--bogus --version|0|simulateur $version"
  "--chronogramme without a display|--chronogramme|1|"
  "an unknown argument without a display|--bogus|1|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name args expected holds <<<"$c"
  rc=0
  # shellcheck disable=SC2086
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $args \
    >"$out/stdout" 2>"$out/stderr" </dev/null || rc=$?
  [[ $rc == "$expected" ]] || fail "$name: status $rc, not $expected ($(cat "$out/stderr"))"
  if [[ -n $holds ]] && ! grep -qF -- "$holds" "$out/stdout"; then
    fail "$name: standard output lacks « $holds »: $(cat "$out/stdout")"
  fi
  if [[ $expected == 0 && -s $out/stderr ]]; then fail "$name: wrote on standard error"; fi
done
exit $status
