#!/usr/bin/env bash
# Builds the Debian package of merge-demo from this source tree, the way
# Debian builds its own packages:
#   - with the flags of dpkg-buildflags and all its hardening features on
#     (fortify, the strong stack protector, relro and bind-now; PIE is the
#     compiler's default); they also map this folder to "." in debug data
#     and __FILE__;
#   - with SOURCE_DATE_EPOCH from the last commit's date (unless it is set),
#     which CPack gives as time to every file of the package;
#   - with umask 0022, as dpkg-buildpackage sets it.
# So one commit gives one package, byte for byte, whatever the folder.
# First it builds the site with the preset web (tools/build-site.sh) into
# BUILD_DIR/web, which the package installs in /usr/share/merge-demo/site,
# and the site's release file BUILD_DIR/merge-demo-site-<version>.zip;
# MERGE_DEMO_SITE names a site built already instead (no zip then).
#   tools/build-deb.sh [BUILD_DIR]      # default build-deb, below this tree
# Needs: tools/install-deps.sh run package
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) \
    || { echo "build-deb: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 2; }
fi
export SOURCE_DATE_EPOCH
# As dpkg-buildpackage does: CPack gives the members of the .deb the modes of
# the files it wrote, so those must not depend on the caller's umask.
umask 0022
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake has no CPPFLAGS: the preprocessor's flags go with the compiler's.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

site=${MERGE_DEMO_SITE:-}
if [[ -z "$site" ]]; then
  mkdir -p "$build"
  tools/build-site.sh "$build/web" "$build"
  site=$(cd "$build/web/site" && pwd)
fi

cmake --preset package -B "$build" "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DMERGE_DEMO_SITE=$site"
cmake --build "$build"
rm -f "$build"/merge-demo_*.deb
(cd "$build" && cpack -G DEB)
