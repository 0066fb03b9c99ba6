#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The replay driver built for Node from the same sources answers every seeded random script
# byte for byte as the native one does, with the same exit status.
#   replay_same.sh <random_script> <native driver> <node> <driver.js> [seeds] [lines]
set -euo pipefail
generate=$1 native=$2 node=$3 wasm=$4 seeds=${5:-40} lines=${6:-400}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0 refused=0 quit=0
for ((seed = 1; seed <= seeds; seed++)); do
  "$generate" "$seed" "$lines" >"$dir/script"
  status_native=0 status_wasm=0
  "$native" <"$dir/script" >"$dir/native.out" 2>"$dir/native.err" || status_native=$?
  "$node" --no-experimental-fetch "$wasm" <"$dir/script" >"$dir/wasm.out" 2>"$dir/wasm.err" ||
    status_wasm=$?
  if ! cmp -s "$dir/native.out" "$dir/wasm.out" || ! cmp -s "$dir/native.err" "$dir/wasm.err" ||
    ((status_native != status_wasm)); then
    echo "seed $seed: native exit $status_native, WebAssembly exit $status_wasm"
    diff "$dir/native.out" "$dir/wasm.out" | head -5 || true
    diff "$dir/native.err" "$dir/wasm.err" | head -5 || true
    failed=$((failed + 1))
  fi
  ((status_native != 2)) || refused=$((refused + 1))
  grep -qx end "$dir/native.out" && quit=$((quit + 1))
done
# The scripts must have put both endings to the test, not only the plain one.
((refused > 0 && quit > 0)) || { echo "no script was refused or quit"; failed=$((failed + 1)); }
echo "$((seeds - failed)) passed, $failed failed"
((failed == 0))
