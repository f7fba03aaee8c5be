#!/usr/bin/env bash
# The Windows packages: cross-builds merge-demo.exe with MinGW-w64 and packs
# the installer and the portable zip (tools/build-windows.sh); checks the
# program's hardening (objdump -p), what the zip holds, that a second build
# from a copy of the tree in another folder gives the same zip and installer,
# and then, under Wine on Xvfb, walks through the installer's pages in both
# languages, installs for the current user and for all users, through the
# pages and silently, starts and closes the program, and uninstalls it
# (.ci/wine/install-and-remove.sh), leaving pictures of the pages in
# build-windows/installer-*.bmp.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh windows windows-package

# Which merge-demo.exe the packages hold:
#   program   the program of this tree, configured with -DMERGE_DEMO_WINDOW=ON
#             (app/ builds the Win32 window through the merge-demo target);
#   stand-in  .ci/wine/stand-in-window.cpp, a small Win32 window with the
#             program's caption, built in a scratch project that adds this
#             tree's packaging/: the packaging alone, apart from the window.
program=${MERGE_DEMO_WINDOWS_PROGRAM:-program}

fail() { echo "60-windows-package: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# Builds the packages of the tree TREE afresh into TREE/build-windows; the
# stand-in project goes to the folder STAND_IN.
build=build-windows
package() {
  local tree=$1 source=$1
  if [[ "$program" == stand-in ]]; then
    source=$2
    mkdir -p "$source"
    local version description
    version=$(sed -n 's/^project(merge-demo VERSION \([0-9.]*\) .*/\1/p' "$tree/CMakeLists.txt")
    description=$(sed -n 's/^ *DESCRIPTION "\([^"]*\)".*/\1/p' "$tree/CMakeLists.txt")
    printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' \
      "project(merge-demo VERSION $version DESCRIPTION \"$description\" LANGUAGES CXX)" \
      "add_executable(merge-demo $tree/.ci/wine/stand-in-window.cpp)" \
      "add_subdirectory($tree/packaging packaging)" >"$source/CMakeLists.txt"
  elif [[ "$program" != program ]]; then
    fail "MERGE_DEMO_WINDOWS_PROGRAM is '$program', neither stand-in nor program"
  fi
  rm -rf "${tree:?}/$build"
  (cd "$tree" && tools/build-windows.sh "$build" "$source")
}
package "$PWD" "$scratch/stand-in"
echo "60-windows-package: packed the $program"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
installer=$build/merge-demo-$version-win64.exe
zip=$build/merge-demo-$version-win64.zip
for artefact in "$installer" "$zip"; do
  [[ -f "$artefact" ]] || fail "no $artefact"
  echo "$artefact: $(stat -c %s "$artefact") bytes"
done
file "$installer"
file "$installer" | grep -q 'PE32+ executable (GUI) x86-64' || fail "the installer is not a 64-bit Windows program"
# The installer's own version information, one resource for each language,
# names it in that language.
for pair in "1033 0409 “Сортировка слиянием” $version Setup" \
            "1049 0419 Установка программы «Сортировка слиянием» $version"; do
  read -r id language description <<<"$pair"
  wrestool -x --raw --type=16 --language="$id" "$installer" >"$scratch/setup-version-info"
  tools/version-info.py "$scratch/setup-version-info" | tee "$scratch/setup-version-info.txt"
  grep -qE "^${language}[0-9A-F]{4} FileDescription: $description\$" "$scratch/setup-version-info.txt" \
    || fail "the installer's version information in $language does not describe it as \"$description\""
done

# The zip: one folder with the program, the licence, the read-me and the
# site as the preset web built it (the link's method page), which names no
# placeholder host, nor does the program.
unzip -l "$zip"
top=merge-demo-$version-win64
site=$build/web/site
[[ -f "$site/sort_sliyaniem/index.html" ]] || fail "the site's build has no method page"
diff <({ printf '%s\n' "$top/LICENSE.txt" "$top/README.txt" "$top/merge-demo.exe"
         (cd "$site" && find . -type f -printf "$top/site/%P\n"); } | sort) \
     <(unzip -Z1 "$zip" | grep -v '/$' | sort) || fail "the zip holds other files than expected (- expected, + found)"
unzip -q "$zip" -d "$scratch/zip"
diff -r "$site" "$scratch/zip/$top/site" || fail "the zip's site is not the site's build"
if grep -rlE 'example\.(org|com|net)' "$scratch/zip"; then fail "the zip names a placeholder host"; fi
exe=$scratch/zip/$top/merge-demo.exe
file "$exe"
file "$exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "merge-demo.exe is not a 64-bit Windows GUI program"
cmp <(tr -d '\r' <"$scratch/zip/$top/LICENSE.txt") LICENSE || fail "LICENSE.txt is not LICENSE"
[[ $(grep -c $'\r$' "$scratch/zip/$top/LICENSE.txt") -eq $(wc -l <LICENSE) ]] \
  || fail "LICENSE.txt does not have Windows line ends"
grep -q "merge-demo) $version" "$scratch/zip/$top/README.txt" || fail "README.txt does not name version $version"

# Hardening: ASLR at a 64-bit base with the relocations it needs, no
# execution from data pages; the MinGW runtime linked in, not beside it; the
# stack protector's handler (libssp's, whose message is in the program) and
# the compilers' flags for it and for _FORTIFY_SOURCE in every compilation.
x86_64-w64-mingw32-objdump -p "$exe" >"$scratch/headers"
sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' "$scratch/headers"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qE "^\s+$flag$" "$scratch/headers" || fail "merge-demo.exe lacks $flag"
done
grep -qE '^Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory' "$scratch/headers" \
  || fail "merge-demo.exe has no relocations, so it cannot be moved"
imports=$(sed -n 's/^\s*DLL Name: //p' "$scratch/headers")
echo "imports: $(echo $imports)"
grep -qiE '^lib(stdc\+\+|gcc|winpthread|ssp)' <<<"$imports" && fail "merge-demo.exe needs MinGW runtime DLLs"
grep -qa 'stack smashing detected' "$exe" || fail "merge-demo.exe has no stack protector"
# The compilers' commands (not the resource compiler's) of the build.
grep -E '"command": .* -c [^ ]+\.(c|cc|cpp)"' "$build/compile_commands.json" >"$scratch/compilations" \
  || fail "compile_commands.json has no compilations"
commands=$(wc -l <"$scratch/compilations")
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2; do
  with=$(grep -c -- " $flag " "$scratch/compilations" || true)
  [[ "$with" -eq "$commands" ]] || fail "only $with of $commands compilations have $flag"
done
echo "60-windows-package: merge-demo.exe has DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT, relocations and the stack protector; all $commands compilations have -fstack-protector-strong -D_FORTIFY_SOURCE=2"

# The same packages from a copy of the tree in another folder.
other=$scratch/another-folder/merge-demo
mkdir -p "$other"
git ls-files -z | xargs -0 cp --parents -t "$other"
package "$other" "$scratch/another-folder/stand-in" >"$scratch/second-build.log" 2>&1 \
  || { tail -n 30 "$scratch/second-build.log"; fail "the second build failed"; }
sha256sum "$zip" "$other/$zip" "$installer" "$other/$installer"
cmp "$zip" "$other/$zip" || fail "two builds of one commit gave different zips"
cmp "$installer" "$other/$installer" || fail "two builds of one commit gave different installers"
echo "60-windows-package: two builds in two folders gave the same zip and installer"

# Under Wine: the installer, the program and the uninstaller.
mkdir "$scratch/tools"
for tool in close-window installer-pages; do
  x86_64-w64-mingw32-gcc-posix -O2 -Wall -Wextra -static -o "$scratch/tools/$tool.exe" \
    ".ci/wine/$tool.c" -lole32 -luuid -lshell32 -lgdi32
done
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  bash .ci/wine/install-and-remove.sh "$installer" "$scratch/tools" "$version" "$PWD/$site" "$PWD/$build"
echo "60-windows-package: the installer's pages: $build/installer-*.bmp"
echo "60-windows-package: the installer, the zip and the program are in order"
