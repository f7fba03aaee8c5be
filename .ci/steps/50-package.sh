#!/usr/bin/env bash
# The Debian package: builds it with tools/build-deb.sh (Debian's flags,
# SOURCE_DATE_EPOCH from the last commit) and checks
#   - lintian: no error and no warning;
#   - hardening-check on the packaged program;
#   - appstreamcli on the AppStream metadata it installs;
#   - a second build from a copy of the tree in another folder gives the same
#     bytes;
#   - what a user gets from it: the program, its menu entry, icons at every
#     size, metadata, manual page, copyright and changelog, all of the
#     project's version, the site as the preset web built it (the link's
#     method page), no placeholder host named anywhere, and that the unpacked
#     program shows its window and ends with exit code 0 when it is closed;
#   - the site's release file merge-demo-site-<version>.zip: the same site in
#     one folder, the same bytes from the second build.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh run test package

fail() { echo "50-package: $*" >&2; exit 1; }

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
build=build-deb
tools/build-deb.sh "$build"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/merge-demo_${version}_$(dpkg --print-architecture).deb
[[ -f "$deb" ]] || fail "no package $deb"
echo "package: $deb, $(stat -c %s "$deb") bytes"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == merge-demo ]] || fail "wrong package name"
[[ "$(field Version)" == "$version" ]] || fail "version is not the project's $version"
[[ "$(field Maintainer)" == *"merge-demo"*"<"*"@"*">" ]] || fail "the maintainer is not the project: $(field Maintainer)"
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

# Lintian's errors and warnings fail; its notes are shown. The package has no
# overrides.
lintian --fail-on error,warning --info --display-info "$deb" 2>&1 | tee "$build/lintian.log" \
  || fail "lintian reports errors or warnings"
echo "50-package: lintian: $(grep -c '^[EWIPX]:' "$build/lintian.log" || true) tags"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb --extract "$deb" "$root"

id=org.mergedemo.MergeDemo
sizes=(16 24 32 48 128 256)
expected=(usr/bin/merge-demo usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml
          usr/share/man/man1/merge-demo.1.gz
          usr/share/doc/merge-demo/copyright usr/share/doc/merge-demo/changelog.gz)
for size in "${sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/merge-demo.png")
done
site=$build/web/site
[[ -f "$site/sort_sliyaniem/index.html" ]] || fail "the site's build has no method page"
while IFS= read -r file; do
  expected+=("usr/share/merge-demo/site/$file")
done < <(cd "$site" && find . -type f -printf '%P\n')
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) \
  || fail "the package holds other files than expected (- expected, + found)"
diff -r "$site" "$root/usr/share/merge-demo/site" || fail "the installed site is not the site's build"
echo "50-package: the site, $(find "$site" -type f | wc -l) files, in /usr/share/merge-demo/site"
# The link names no placeholder for the method page's host: it opens the
# installed site.
if grep -rlE 'example\.(org|com|net)' "$root"; then fail "the package names a placeholder host"; fi

# The site's release file: the site in one folder, each file as built.
site_zip=$build/merge-demo-site-$version.zip
[[ -f "$site_zip" ]] || fail "no $site_zip"
echo "site: $site_zip, $(stat -c %s "$site_zip") bytes"
diff <(cd "$site" && find . -printf "merge-demo-site-$version/%P\n" | sed 's|/$||' | sort) \
     <(unzip -Z1 "$site_zip" | sed 's|/$||' | sort) || fail "the site's zip holds other files than the site (- site, + zip)"
unzip -q "$site_zip" -d "$scratch/site-zip"
diff -r "$site" "$scratch/site-zip/merge-demo-site-$version" || fail "the site's zip differs from the site"

program=$root/usr/bin/merge-demo
file "$program"
[[ -x "$program" ]] || fail "the program is not executable"
ldd "$program" | grep -q 'not found' && fail "the program lacks libraries: $(ldd "$program")"

# Hardening. Two lines of hardening-check are left out, each for its reason:
# --nocfprotection: Debian 12's flags do not ask for control-flow protection,
#   and its C start-up files lack the IBT/SHSTK marking that the check reads
#   (Debian's own /usr/bin/ls fails that line too);
# --nofortify: the program's only fortifiable calls are memcpy, memmove and
#   memset whose sizes are known only at run time, which _FORTIFY_SOURCE
#   leaves alone, so the check cannot see it; every compilation of the
#   program is checked for the flag instead, below.
hardening-check --verbose "$program" || true
hardening-check --nocfprotection --nofortify "$program" || fail "hardening-check fails on the program"
# The compilers' commands (not the resource compiler's) of the build.
grep -E '"command": .* -c [^ ]+\.(c|cc|cpp)"' "$build/compile_commands.json" >"$scratch/compilations" \
  || fail "compile_commands.json has no compilations"
commands=$(wc -l <"$scratch/compilations")
for flag in -D_FORTIFY_SOURCE=2 -O2 -fstack-protector-strong; do
  with=$(grep -c -- " $flag " "$scratch/compilations" || true)
  [[ "$with" -eq "$commands" ]] || fail "only $with of $commands compilations have $flag"
done
echo "50-package: all $commands compilations have -D_FORTIFY_SOURCE=2 -O2 -fstack-protector-strong"

# The AppStream metadata, alone and with the tree it points into (its
# desktop entry and icon).
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[[ "$release" == "$version" ]] || fail "the newest AppStream release is $release, not $version"

# The documentation: compressed as Debian wants it (highest level, no name or
# time in the header), the changelog's newest entry and the manual page of
# this version, the copyright's licence the text of LICENSE.
for gz in usr/share/man/man1/merge-demo.1.gz usr/share/doc/merge-demo/changelog.gz; do
  file "$root/$gz" | grep -q 'gzip compressed data, max compression, from Unix' \
    || fail "$gz: $(file -b "$root/$gz")"
done
zcat "$root/usr/share/doc/merge-demo/changelog.gz" >"$scratch/changelog"
[[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" == "$version" ]] \
  || fail "the changelog's newest entry is not version $version"
zcat "$root/usr/share/man/man1/merge-demo.1.gz" | grep -q "^\.TH MERGE-DEMO 1 .*\"merge-demo $version\"" \
  || fail "the manual page is not of version $version"
MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/merge-demo.1.gz" 2>"$scratch/man.err" \
  | sed -n '/^NAME/,/^DESCRIPTION/p'
[[ ! -s "$scratch/man.err" ]] || fail "man warns about the manual page: $(cat "$scratch/man.err")"
sed -n '/^License: Expat$/,$p' "$root/usr/share/doc/merge-demo/copyright" | tail -n +2 \
  | sed -e 's/^ //' -e 's/^\.$//' >"$scratch/license"
diff <(sed -n '/^Permission is hereby granted/,$p' LICENSE) "$scratch/license" \
  || fail "the copyright file's licence text is not LICENSE's"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)" "$root/usr/share/doc/merge-demo/copyright" \
  || fail "the copyright file does not name LICENSE's copyright holder"

entry=$root/usr/share/applications/$id.desktop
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

# The same package from a copy of the tree in another folder, under another
# umask: the same bytes.
other=$scratch/another-folder/merge-demo
mkdir -p "$other"
git ls-files -z | xargs -0 cp --parents -t "$other"
(cd "$other" && umask 0002 && tools/build-deb.sh "$build" >"$scratch/second-build.log" 2>&1) \
  || { tail -n 30 "$scratch/second-build.log"; fail "the second build failed"; }
sha256sum "$deb" "$other/$deb" "$site_zip" "$other/$site_zip"
cmp "$deb" "$other/$deb" || fail "two builds of one commit gave different packages"
cmp "$site_zip" "$other/$site_zip" || fail "two builds of one commit gave different site zips"
echo "50-package: two builds in two folders gave the same package and site zip"

# The unpacked program itself (its libraries and Qt's plugins are the
# system's): its window's class is the one the menu entry announces, and it
# shows its window and ends with exit code 0 when that is closed.
[[ -f build/CMakeCache.txt ]] || cmake --preset default
cmake --build build --target close-window-smoke
cat >"$scratch/class.sh" <<'EOF'
"$1" & pid=$!
for _ in $(seq 200); do
  window=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$2\": .*/\1/p" | head -n 1)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] && xprop -id "$window" WM_CLASS
kill "$pid"
EOF
class=$(xvfb-run --auto-servernum env QT_QPA_PLATFORM=xcb bash "$scratch/class.sh" "$program" "Сортировка слиянием")
echo "$class"
[[ "$class" == *"\"$(key StartupWMClass)\""* ]] \
  || fail "the window's class is not the menu entry's StartupWMClass $(key StartupWMClass)"
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  env QT_QPA_PLATFORM=xcb build/tests/qt/close-window-smoke \
  "$program" "Сортировка слиянием" 461 498 \
  || fail "the installed program did not show its window and end with exit code 0"
echo "50-package: the package is lintian-clean, hardened and reproducible; it installs the program, its menu entry, icons, metadata, documentation and the site; the program runs"
