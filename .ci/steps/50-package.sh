#!/usr/bin/env bash
# The Debian package: builds the program, packs it with CPack (dependencies
# from dpkg-shlibdeps), unpacks it into a scratch root and checks what a user
# gets: the program, its menu entry and its icon at every size, and that the
# unpacked program shows its window and ends with exit code 0 when it is closed.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh run test package

build=build-pkg
cmake --preset package
cmake --build --preset package
rm -f "$build"/merge-demo_*.deb
cpack --preset package
# The window closer is a test tool, so the package's build has none; it comes
# from the build of `make test`.
[[ -f build/CMakeCache.txt ]] || cmake --preset default
cmake --build --preset default --target close-window-smoke

fail() { echo "50-package: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/merge-demo_${version}_$(dpkg --print-architecture).deb
[[ -f "$deb" ]] || fail "no package $deb"
echo "package: $deb, $(stat -c %s "$deb") bytes"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == merge-demo ]] || fail "wrong package name"
[[ "$(field Version)" == "$version" ]] || fail "version is not the project's $version"
[[ -n "$(field Maintainer)" ]] || fail "no maintainer"
[[ "$(field Description)" == *merge* ]] || fail "no description"
depends=$(field Depends)
# Nothing in the project names these libraries: only dpkg-shlibdeps can have
# put them there.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done
# The dependencies can be met from the archive.
apt-get install --simulate --no-install-recommends "./$deb" >/dev/null \
  || fail "apt cannot install the package's dependencies"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"

sizes=(16 24 32 48 128 256)
expected=(usr/bin/merge-demo usr/share/applications/merge-demo.desktop)
for size in "${sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/merge-demo.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) \
  || fail "the package holds other files than expected (- expected, + found)"

program=$root/usr/bin/merge-demo
file "$program"
[[ -x "$program" ]] || fail "the program is not executable"
ldd "$program" | grep -q 'not found' && fail "the program lacks libraries: $(ldd "$program")"

entry=$root/usr/share/applications/merge-demo.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Name)" == "Сортировка слиянием" ]] || fail "menu entry Name is '$(key Name)'"
[[ -n "$(key GenericName)" ]] || fail "menu entry has no GenericName"
[[ "$(key Categories)" == "Education;" ]] || fail "menu entry Categories is '$(key Categories)'"
[[ -x "$root/usr/bin/$(key Exec)" ]] || fail "menu entry starts '$(key Exec)', which the package does not install"
icon=$(key Icon)

for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f "$png" ]] || fail "no $size-pixel icon named $icon"
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$(file "$png")"
  cmp "$png" "window/icons/merge-demo-$size.png" || fail "$size-pixel icon is not the window's"
done

# The unpacked program itself (its libraries and Qt's plugins are the system's).
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  env QT_QPA_PLATFORM=xcb build/tests/qt/close-window-smoke \
  "$program" "Сортировка слиянием" 461 498 \
  || fail "the installed program did not show its window and end with exit code 0"
echo "50-package: the package installs the program, its menu entry and its icons; the program runs"
