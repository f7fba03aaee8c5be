#!/usr/bin/env bash
# Builds the site, the program in the browser (the preset web, with Debian's
# Emscripten), into BUILD_DIR/site: the packages carry it beside the program,
# whose link opens its method page. With ZIP_DIR, also the site's release
# file ZIP_DIR/merge-demo-site-<version>.zip, for a teacher to host: one
# folder merge-demo-site-<version>/ with the whole site, its entries in name
# order, every folder 0755 and file 0644, each with the time of
# SOURCE_DATE_EPOCH (the last commit's, unless it is set) in UTC, so that one
# commit gives the same zip.
#   tools/build-site.sh BUILD_DIR [ZIP_DIR]
# Needs: tools/install-deps.sh package (or windows windows-package)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: tools/build-site.sh BUILD_DIR [ZIP_DIR]" >&2; exit 2; }
mkdir -p "$1"
build=$(cd "$1" && pwd)

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) \
    || { echo "build-site: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 2; }
fi
export SOURCE_DATE_EPOCH
umask 0022
# Emscripten's optimizer needs Debian's acorn, a module of Debian's node.
export NODE_PATH=/usr/share/nodejs

(cd "$here" && cmake --preset web -B "$build")
cmake --build "$build"
[[ -f "$build/site/sort_sliyaniem/index.html" ]] || { echo "build-site: no method page in $build/site" >&2; exit 1; }

if [[ $# -ge 2 ]]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  zip=$(cd "$2" && pwd)/merge-demo-site-$version.zip
  rm -f "$zip"
  python3 - "$build/site" "merge-demo-site-$version" "$zip" <<'PYTHON'
import os, sys, time, zipfile
site, top, out = sys.argv[1:]
stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
entries = [top + "/"]
for folder, folders, files in os.walk(site):
    folders.sort()
    inner = os.path.relpath(folder, site)
    prefix = top + "/" + ("" if inner == "." else inner.replace(os.sep, "/") + "/")
    entries += [prefix + name + "/" for name in folders] + [prefix + name for name in files]
with zipfile.ZipFile(out, "w") as archive:
    for name in sorted(entries):
        info = zipfile.ZipInfo(name, stamp)
        info.create_system = 3  # Unix, for the modes
        if name.endswith("/"):
            info.external_attr = (0o40755 << 16) | 0x10
            archive.writestr(info, b"")
        else:
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(site, name[len(top) + 1:]), "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
PYTHON
  echo "build-site: $zip"
fi
