#!/usr/bin/env bash
# Cross-builds merge-demo.exe for 64-bit Windows with MinGW-w64
# (cmake/mingw-w64.cmake) and packs it with CPack into BUILD_DIR:
#   merge-demo-<version>-win64.exe   the installer (NSIS: Debian's nsis)
#   merge-demo-<version>-win64.zip   the portable zip
# both with the site beside merge-demo.exe (site\), built first with the
# preset web (tools/build-site.sh) into BUILD_DIR/web.
# The compilers get the hardening that MinGW has (the strong stack protector,
# _FORTIFY_SOURCE=2 on top of the Release build's -O3; packaging/ links the
# program with --dynamicbase, --nxcompat and --high-entropy-va), and map the
# source folders to "." in __FILE__; SOURCE_DATE_EPOCH comes from the last
# commit (unless it is set), so that one commit gives the same zip.
#   tools/build-windows.sh [BUILD_DIR] [SOURCE_DIR]
# BUILD_DIR is build-windows by default, SOURCE_DIR this tree (another one
# is a project that builds a merge-demo target and adds this packaging/).
# Needs: tools/install-deps.sh windows windows-package
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows}
source=$(cd "${2:-$here}" && pwd)

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) \
    || { echo "build-windows: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 2; }
fi
export SOURCE_DATE_EPOCH
# The zip keeps the modes of the files CPack staged.
umask 0022

mkdir -p "$build"
"$here/tools/build-site.sh" "$build/web"
site=$(cd "$build/web/site" && pwd)

flags="-fstack-protector-strong -D_FORTIFY_SOURCE=2 -ffile-prefix-map=$here=. -ffile-prefix-map=$source=."
if [[ "$source" == "$here" ]]; then
  # The preset of make windows, with the hardening flags on top.
  (cd "$here" && cmake --preset windows -B "$build" "-DCMAKE_CXX_FLAGS=$flags" "-DMERGE_DEMO_SITE=$site")
else
  # (compile_commands.json: .ci/steps/60-windows-package.sh reads the flags of
  # every compilation from it.)
  cmake -S "$source" -B "$build" -G Ninja --toolchain "$here/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMERGE_DEMO_WINDOW=ON -DBUILD_TESTING=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "-DCMAKE_CXX_FLAGS=$flags" "-DMERGE_DEMO_SITE=$site"
fi
cmake --build "$build"
rm -f "$build"/merge-demo-*-win64.exe "$build"/merge-demo-*-win64.zip
# The zip's times are local times: those of UTC, wherever it is packed.
(cd "$build" && TZ=UTC cpack -G NSIS && TZ=UTC cpack -G ZIP)
