#!/usr/bin/env bash
# The program on Windows, the second half of make test: cross-compiles
# merge-demo.exe (the Win32 window) and the core's, the form's, the lesson's
# and the window's test suites with MinGW-w64 (the preset mingw; GoogleTest built
# from Debian's sources for that target), checks what a
# Windows user gets (a GUI program that needs only system DLLs, its icon,
# manifest and version information), and runs every suite and the program
# itself under Wine in scratch prefixes (tools/wine-prefix.sh) on Xvfb: under
# a point locale, a comma locale and at 144 DPI.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh wine

build=build-mingw
cmake --preset mingw
cmake --build --preset mingw
build=$PWD/$build

fail() { echo "test-windows: $*" >&2; exit 1; }
exe=$build/app/merge-demo.exe
file "$exe"
file "$exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "$exe is not a 64-bit Windows GUI program"
# Linked statically: nothing but the system's own DLLs.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort)
echo "imports: $(echo $imports)"
unexpected=$(grep -viE '^(KERNEL32|USER32|GDI32|COMCTL32|SHELL32|msvcrt)\.dll$' <<<"$imports" || true)
[[ -z "$unexpected" ]] || fail "$exe imports more than system DLLs: $unexpected"
for suite in tests/logic/logic_tests.exe tests/form/form_tests.exe tests/lesson/lesson_tests.exe \
             tests/win32/win32_window_tests.exe; do
  if x86_64-w64-mingw32-objdump -p "$build/$suite" | grep -qiE 'DLL Name: lib(stdc\+\+|gcc|winpthread|gtest)'; then
    fail "$suite is not linked statically"
  fi
done

scratch=$(mktemp -d)
trap 'for p in "$scratch"/prefix-*; do WINEPREFIX="$p" /usr/lib/wine/wineserver -k 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
stripped=$scratch/merge-demo.exe
x86_64-w64-mingw32-strip -o "$stripped" "$exe"
size=$(stat -c %s "$stripped")
echo "test-windows: merge-demo.exe is $size bytes stripped"
(( size <= 1048576 )) || fail "merge-demo.exe is larger than 1 MiB stripped"

# The committed icon is the one tools/make-ico.sh makes from the window's images.
tools/make-ico.sh "$scratch/made.ico"
cmp "$scratch/made.ico" packaging/windows/merge-demo.ico \
  || fail "packaging/windows/merge-demo.ico is stale; run tools/make-ico.sh"
wrestool -l "$exe"
wrestool -x --type=group_icon --name=MAINICON "$exe" >"$scratch/MAINICON.ico"
icotool -l "$scratch/MAINICON.ico" | tee "$scratch/images"
icon_sizes=(16 20 24 32 40 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  grep -q -- "--width=$size --height=$size --bit-depth=32 " "$scratch/images" \
    || fail "MAINICON has no 32-bit image of $size pixels"
done
[[ $(wc -l <"$scratch/images") -eq ${#icon_sizes[@]} ]] || fail "MAINICON has other images"
wrestool -x --raw --type=24 --name=1 "$exe" >"$scratch/manifest"
cmp "$scratch/manifest" packaging/windows/merge-demo.manifest \
  || fail "the program's manifest resource is not packaging/windows/merge-demo.manifest"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$scratch/manifest" \
  || fail "the manifest does not ask for version 6 of the common controls"
grep -q '>PerMonitorV2' "$scratch/manifest" || fail "the manifest does not declare per-monitor DPI awareness"
# Windows 7, 8, 8.1 and 10/11: each gives the program its own behaviour only
# when the manifest names it.
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
          1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  grep -q "<supportedOS Id=\"{$os}\"/>" "$scratch/manifest" || fail "the manifest does not name the system {$os}"
done
# The version information, in Russian and in English: the file's properties
# in Explorer and the program's name in Task Manager.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
copyright=$(sed -n 's/^Copyright (c) //p' LICENSE)
wrestool -x --raw --type=16 "$exe" >"$scratch/version-info"
tools/version-info.py "$scratch/version-info" | tee "$scratch/version-info.txt"
{
  printf '%s\n' "file version: $version.0" "product version: $version.0" "file flags: 0x0" \
    "file os: 0x40004" "file type: 0x1" "translation: 0419 1200" "translation: 0409 1200"
  for table in 041904B0 040904B0; do
    if [[ $table == 0419* ]]; then
      comments="Демонстрация простого слияния двух упорядоченных массивов" licence="лицензия MIT"
    else
      comments="Demonstration of the simple merge of two sorted arrays" licence="MIT licence"
    fi
    printf "$table %s\n" "Comments: $comments" "CompanyName: The merge-demo authors" \
      "FileDescription: Сортировка слиянием" "FileVersion: $version" "InternalName: merge-demo" \
      "LegalCopyright: Copyright (c) $copyright; $licence" "OriginalFilename: merge-demo.exe" \
      "ProductName: Сортировка слиянием" "ProductVersion: $version"
  done
} >"$scratch/version-info.expected"
diff "$scratch/version-info.expected" "$scratch/version-info.txt" \
  || fail "the version information is not as expected (- expected, + found)"

# A Russian locale for Wine, whose decimal separator is the comma (these
# machines have no ru_RU glibc locale of their own).
mkdir -p "$scratch/locale"
# localedef warns about parts of the definition and exits 1; the locale is made all the same.
localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" 2>/dev/null || [[ -d "$scratch/locale/ru_RU.UTF-8" ]] \
  || fail "localedef could not make ru_RU.UTF-8"

cat >"$scratch/run.sh" <<SCRIPT
set -euo pipefail
export WINEDEBUG=-all
wine=/usr/lib/wine/wine64
# No window manager runs here: Wine's windows are its own, or every window
# that closes waits two seconds for a manager's answer.
unmanaged=(--reg 'HKCU\\Software\\Wine\\X11 Driver' Managed REG_SZ N)
prefix() { # name, then settings for tools/wine-prefix.sh
  local name=\$1; shift
  [[ ! -d "$scratch/prefix-\$name" ]] || return 0
  "$PWD/tools/wine-prefix.sh" "$scratch/prefix-\$name" "\$@"
  # Windows' own bitmap faces, which Wine has only where they stand in the
  # system's font folder: a window that asked for the bitmap "MS Sans Serif"
  # would get it, without Cyrillic under code page 1252.
  mkdir -p "$scratch/prefix-\$name/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/sserif*.fon "$scratch/prefix-\$name/drive_c/windows/Fonts/"
  # The prefix's desktop starts with its first window and then takes the
  # activation once: the program's own window, shown and closed, comes first.
  WINEPREFIX="$scratch/prefix-\$name" \$wine "$build/bench/win32/startup_race_win32.exe" --rounds 1 --warmup 0 \
    "merge-demo=$exe" "bare-form=$build/bench/win32/bare-form-win32.exe" >/dev/null
}
run() { # prefix, then the environment and the program
  local prefix=\$1; shift
  prefix "\$prefix" "\${unmanaged[@]}"
  local start=\$SECONDS
  env WINEPREFIX="$scratch/prefix-\$prefix" "\$@"
  # Nothing of one run (a window, the focus of the display) stays for the next.
  WINEPREFIX="$scratch/prefix-\$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  echo "test-windows: \$prefix: \$(basename "\${@: -1}") passed in \$((SECONDS - start)) s"
}
run c LC_ALL=C \$wine "$build/tests/logic/logic_tests.exe"
run c LC_ALL=C \$wine "$build/tests/form/form_tests.exe"
run c LC_ALL=C \$wine "$build/tests/lesson/lesson_tests.exe"
run c LC_ALL=C MERGE_DEMO_EXPECT_SEPARATOR=. MERGE_DEMO_EXPECT_DPI=96 MERGE_DEMO_EXPECT_CODEPAGE=1252 \
  MERGE_DEMO_PICTURE=win32-window-point \$wine "$build/tests/win32/win32_window_tests.exe"
run c LC_ALL=C \$wine "$build/tests/win32/win32_smoke.exe" "$exe"
run ru LOCPATH="$scratch/locale" LANG=ru_RU.UTF-8 MERGE_DEMO_EXPECT_SEPARATOR=, MERGE_DEMO_EXPECT_DPI=96 \
  MERGE_DEMO_EXPECT_CODEPAGE=1251 MERGE_DEMO_PICTURE=win32-window-comma \
  \$wine "$build/tests/win32/win32_window_tests.exe"
prefix 144 "\${unmanaged[@]}" --reg 'HKCU\\Control Panel\\Desktop' LogPixels REG_DWORD 144
# The start-up race runs once, briefly: it must start, close and report.
run c LC_ALL=C \$wine "$build/bench/win32/startup_race_win32.exe" --rounds 2 --warmup 0 \
  "merge-demo=$exe" "bare-form=$build/bench/win32/bare-form-win32.exe"
run 144 LC_ALL=C MERGE_DEMO_EXPECT_DPI=144 MERGE_DEMO_PICTURE=win32-window-144 \$wine "$build/tests/win32/win32_window_tests.exe"
SCRIPT
(cd "$build/tests/win32" && xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24" bash "$scratch/run.sh")
echo "test-windows: the window's pictures: $build/tests/win32/win32-window*.bmp"
