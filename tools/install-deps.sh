#!/usr/bin/env bash
# Installs the Debian packages that a part of the work needs, when missing.
#   tools/install-deps.sh run test     # what `make run` and `make test` need
# Runs apt-get as root, or through sudo.
set -euo pipefail

declare -A groups=(
  [run]="cmake ninja-build g++ make pkg-config qt6-base-dev qt6-translations-l10n fonts-liberation2 libgl-dev"
  [test]="libgtest-dev libgmock-dev xvfb xauth libx11-dev libbenchmark-dev"
  [bench]="libbenchmark-dev xvfb xauth valgrind"
  [package]="cmake ninja-build git dpkg-dev file desktop-file-utils xvfb xauth x11-utils lintian devscripts appstream man-db emscripten nodejs python3 unzip"
  [windows]="cmake ninja-build g++-mingw-w64-x86-64"
  [windows-package]="git nsis wine64 file icoutils python3 unzip xvfb xauth x11-utils g++ emscripten nodejs"
  [wine]="cmake ninja-build g++-mingw-w64-x86-64 wine64 fonts-wine googletest file icoutils python3 xvfb xauth locales"
  [fuzz]="cmake ninja-build clang libclang-rt-14-dev"
  [fresh-root]="debootstrap git xvfb"
  [site]="cmake ninja-build g++ git emscripten nodejs python3"
  [aarch64]="cmake ninja-build g++-aarch64-linux-gnu qemu-user-static googletest gzip"
  [wasm]="cmake ninja-build emscripten nodejs googletest gzip"
  [web]="cmake ninja-build make g++ emscripten nodejs npm ca-certificates chromium fonts-liberation2 python3 default-jre-headless"
)

wanted=()
for group in "$@"; do
  [[ -n "${groups[$group]+x}" ]] || { echo "install-deps: unknown group '$group'" >&2; exit 2; }
  read -r -a list <<<"${groups[$group]}"
  wanted+=("${list[@]}")
done

# Names that an installed package provides count as installed: a Node.js
# built elsewhere may bring its own npm and conflict with Debian's.
provided=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
             awk '$1 == "ii" { for (i = 2; i <= NF; ++i) { gsub(/[(),].*/, "", $i); if ($i != "") printf "%s ", $i } }')"
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" || "$provided" == *" $pkg "* ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
start=$SECONDS
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt-get at work on this machine (a step beside this one) is waited
# for, not taken for a failure.
lock=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: installed ${#missing[@]} packages and what they need in $((SECONDS - start)) s"
