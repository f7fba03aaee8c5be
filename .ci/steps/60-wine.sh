#!/usr/bin/env bash
# The core on Windows: cross-compiles logic/ and its GoogleTest suite with
# MinGW-w64 (GoogleTest built from Debian's sources for that target) and runs
# the suite under Wine in a scratch prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh wine

build=build-mingw
cmake -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERGE_DEMO_WINDOW=OFF \
  -DCMAKE_PROJECT_TOP_LEVEL_INCLUDES=cmake/googletest-from-source.cmake
cmake --build "$build" --target logic_tests

exe=$build/tests/logic/logic_tests.exe
file "$exe"
file "$exe" | grep -q 'PE32+ executable (console) x86-64' \
  || { echo "60-wine: $exe is not a 64-bit Windows console program" >&2; exit 1; }
# Linked statically: it must not need the MinGW runtime DLLs, which a
# Windows machine does not have.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
if grep -qiE '^lib(stdc\+\+|gcc|winpthread|gtest)' <<<"$imports"; then
  echo "60-wine: $exe is not linked statically" >&2
  exit 1
fi

prefix=$(mktemp -d)
trap 'WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
start=$SECONDS
WINEDEBUG=-all WINEPREFIX="$prefix" /usr/lib/wine/wine64 "$exe"
echo "60-wine: the suite passed under Wine in $((SECONDS - start)) s, creating the Wine prefix included"
