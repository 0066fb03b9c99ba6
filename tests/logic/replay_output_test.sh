#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The replay driver fed an endless script stops at the first write that its output refuses, with
# one line on standard error and status 1, whatever refuses it: a full device, a closed or
# read-only standard output, or a pipe whose reader is gone while SIGPIPE is ignored. A driver that
# only reports at the end of its input never stops here: each case is bounded by a timeout.
#   replay_output_test.sh native|node <driver command...>
set -euo pipefail
kind=$1
shift
driver=("$@")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Far more than any driver needs to stop, on a loaded machine too.
bound=20

# what | how standard output is given | the message that follows "simulateur-replay: "
cases=(
  "a full device|>/dev/full|cannot write the output: No space left on device"
  "a read-only standard output|1</dev/null|cannot write the output: Bad file descriptor"
  "a pipe closed with SIGPIPE ignored|pipe|cannot write the output: Broken pipe"
)
# Node opens /dev/null in place of a closed standard output before the driver runs, so that
# only the native driver can meet one.
[[ $kind == node ]] ||
  cases+=("a closed standard output|>&-|cannot write the output: Bad file descriptor")

failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r what output message <<<"$row"
  status=0
  if [[ $output == pipe ]]; then
    # The reader ends at once; the driver's status comes out through a file.
    { (trap '' PIPE && exec timeout "$bound" "${driver[@]}") < <(yes state) 2>"$dir/err" ||
      echo $? >"$dir/status"; } | true
    [[ ! -s $dir/status ]] || status=$(<"$dir/status")
    rm -f "$dir/status"
  else
    eval 'timeout "$bound" "${driver[@]}" < <(yes state) 2>"$dir/err"' "$output" || status=$?
  fi
  printf 'simulateur-replay: %s\n' "$message" >"$dir/want"
  if ((status != 1)) || ! cmp -s "$dir/want" "$dir/err"; then
    echo "$what: status $status (1 wanted; 124 is the timeout), standard error:"
    head -c 400 "$dir/err"
    echo
    failed=$((failed + 1))
  fi
done
echo "$((${#cases[@]} - failed)) passed, $failed failed"
((failed == 0))
