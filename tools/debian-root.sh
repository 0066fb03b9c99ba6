# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks that run on a minimal Debian 12 machine (check-fresh-machine,
# check-debian-root): the root that mmdebstrap makes from Debian's archive (apt and nothing else,
# no recommended packages), made once as a tarball, and fresh copies of it, each with this
# machine's /proc, /sys and /dev and an apt cache of its own that starts from this machine's.
#
# SIMULATEUR_DEBIAN_CACHE names a folder that the checks of one run share (.ci/run sets it): the
# first check makes the tarball there, the others copy it; and the packages that a check's roots
# download are left there for the roots of the checks after it. Unset, each check makes its own.

set -euo pipefail

DR_WORK=""       # the caller's work folder, removed by the caller
DR_SUDO=()       # (sudo) when the caller is not root
DR_MOUNTED=()    # what dr_make_root mounted, the first first
DR_BASE=""       # the tarball, once dr_base has it
DR_MIRROR=${SIMULATEUR_DEBIAN_MIRROR:-http://deb.debian.org/debian}

# Sets DR_BASE to the root's tarball, made by mmdebstrap unless an earlier check of the run made
# it; a check started at the same time waits for it rather than making a second one. Its log goes
# to DR_WORK/mmdebstrap.log; fails with that log's end.
dr_base() {
  DR_BASE=${SIMULATEUR_DEBIAN_CACHE:-$DR_WORK}/base.tar
  local lock status=0
  mkdir -p "${DR_BASE%/*}"
  exec {lock}>>"$DR_BASE.lock"
  flock "$lock"
  if [[ ! -s $DR_BASE ]]; then
    # dpkg writes without syncing each file: a root that lives for one check loses nothing by it,
    # and installs its hundreds of packages in much less time.
    if "${DR_SUDO[@]}" mmdebstrap --mode=root --variant=apt --format=tar \
      --aptopt='APT::Install-Recommends "false"' --dpkgopt=force-unsafe-io \
      bookworm "$DR_BASE.new" "$DR_MIRROR" "$DR_MIRROR-security bookworm-security main" \
      >"$DR_WORK/mmdebstrap.log" 2>&1; then
      "${DR_SUDO[@]}" mv "$DR_BASE.new" "$DR_BASE"
    else
      status=1
    fi
  fi
  exec {lock}>&-
  ((status == 0)) || { tail -20 "$DR_WORK/mmdebstrap.log" >&2; return "$status"; }
}

# Makes the fresh root $1 from the tarball: its own resolver settings, no service started by a
# package installed in it, this machine's /proc, /sys and /dev, and as apt cache a folder of
# DR_WORK that holds at first this machine's packages and those that earlier checks of the run
# downloaded, and keeps what the roots download.
dr_make_root() {
  local root=$1 m archives=$DR_WORK/archives from
  if [[ ! -d $archives ]]; then
    mkdir -p "$archives/partial"
    for from in /var/cache/apt/archives \
      ${SIMULATEUR_DEBIAN_CACHE:+"$SIMULATEUR_DEBIAN_CACHE/archives"}; do
      cp -l -n "$from"/*.deb "$archives/" 2>/dev/null || true
    done
  fi
  "${DR_SUDO[@]}" mkdir -p "$root"
  "${DR_SUDO[@]}" tar -x -f "$DR_BASE" -C "$root"
  "${DR_SUDO[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The machine's own services would be disturbed.
  printf '#!/bin/sh\nexit 101\n' | "${DR_SUDO[@]}" tee "$root/usr/sbin/policy-rc.d" >/dev/null
  "${DR_SUDO[@]}" chmod 755 "$root/usr/sbin/policy-rc.d"
  for m in proc sys dev; do
    "${DR_SUDO[@]}" mount --rbind "/$m" "$root/$m"
    "${DR_SUDO[@]}" mount --make-rslave "$root/$m"
    DR_MOUNTED+=("$root/$m")
  done
  "${DR_SUDO[@]}" mount --bind "$archives" "$root/var/cache/apt/archives"
  DR_MOUNTED+=("$root/var/cache/apt/archives")
}

# Unmounts what dr_make_root mounted, the last first (submounts with it).
dr_unmount_all() {
  local i
  for ((i = ${#DR_MOUNTED[@]} - 1; i >= 0; i--)); do
    "${DR_SUDO[@]}" umount -R "${DR_MOUNTED[i]}" 2>/dev/null || true
  done
  DR_MOUNTED=()
}

# Removes the root $1, never across into a file system still mounted inside it; what its apt
# downloaded is left for the checks after this one.
dr_remove_root() {
  dr_unmount_all
  if [[ -n ${SIMULATEUR_DEBIAN_CACHE:-} && -d $DR_WORK/archives ]]; then
    mkdir -p "$SIMULATEUR_DEBIAN_CACHE/archives"
    cp -l -n "$DR_WORK"/archives/*.deb "$SIMULATEUR_DEBIAN_CACHE/archives/" 2>/dev/null || true
  fi
  "${DR_SUDO[@]}" rm -rf --one-file-system "$1"
}
