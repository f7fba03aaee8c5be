#!/usr/bin/env bash
# The program on Windows, as far as it can be had without Qt for Windows:
# cross-compiles logic/ and its GoogleTest suite with MinGW-w64 (GoogleTest
# built from Debian's sources for that target) and runs the suite under Wine in
# a scratch prefix; then checks what packaging/ gives the Windows executable
# (a GUI program, the main icon, the manifest) on a bare program of its name.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh wine

build=build-mingw
cmake --preset mingw
cmake --build --preset mingw --target logic_tests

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

scratch=$(mktemp -d)
prefix=$scratch/wine
trap 'WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
start=$SECONDS
WINEDEBUG=-all WINEPREFIX="$prefix" /usr/lib/wine/wine64 "$exe"
echo "60-wine: the suite passed under Wine in $((SECONDS - start)) s, creating the Wine prefix included"

# The committed icon is the one tools/make-ico.sh makes from the window's images.
tools/make-ico.sh "$scratch/made.ico"
cmp "$scratch/made.ico" packaging/windows/merge-demo.ico \
  || { echo "60-wine: packaging/windows/merge-demo.ico is stale; run tools/make-ico.sh" >&2; exit 1; }

# packaging/ applied to a bare program named merge-demo, cross-built the way
# the real one would be: it must become a GUI program carrying the resources.
mkdir "$scratch/bare"
echo 'int main() { return 0; }' >"$scratch/bare/main.cpp"
printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(bare LANGUAGES CXX)' \
  'add_executable(merge-demo main.cpp)' "add_subdirectory($PWD/packaging packaging)" \
  >"$scratch/bare/CMakeLists.txt"
cmake -S "$scratch/bare" -B "$scratch/bare/build" -G Ninja --toolchain "$PWD/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$scratch/bare/build"
bare=$scratch/bare/build/merge-demo.exe
file "$bare"
file "$bare" | grep -q 'PE32+ executable (GUI) x86-64' \
  || { echo "60-wine: merge-demo.exe is not a Windows GUI program" >&2; exit 1; }
wrestool -l "$bare"
wrestool -x --type=group_icon --name=MAINICON "$bare" >"$scratch/MAINICON.ico"
icotool -l "$scratch/MAINICON.ico" | tee "$scratch/images"
for size in 16 24 32 48 128 256; do
  grep -q -- "--width=$size --height=$size --bit-depth=32 " "$scratch/images" \
    || { echo "60-wine: MAINICON has no 32-bit image of $size pixels" >&2; exit 1; }
done
[[ $(wc -l <"$scratch/images") -eq 6 ]] || { echo "60-wine: MAINICON has other images" >&2; exit 1; }
wrestool -x --raw --type=24 --name=1 "$bare" >"$scratch/manifest"
cmp "$scratch/manifest" packaging/windows/merge-demo.manifest \
  || { echo "60-wine: the program's manifest resource is not packaging/windows/merge-demo.manifest" >&2; exit 1; }
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$scratch/manifest" \
  || { echo "60-wine: the manifest does not ask for version 6 of the common controls" >&2; exit 1; }
echo "60-wine: MAINICON carries 6 images of 16 to 256 pixels; the manifest is in place"
