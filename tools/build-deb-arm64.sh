#!/usr/bin/env bash
# The Debian package of merge-demo for arm64 (a Raspberry Pi, an ARM laptop or
# server with Debian 12), cross-built on this machine, and its tests run
# under qemu. All of it happens in a Debian 12 root of its own made with
# debootstrap, where arm64 is added to dpkg's architectures: Qt 6 for arm64
# must match the versions of the host's own packages, and a fresh root has
# them all from the archive as it is today, while this machine may not. There:
#   - the core's, the form's and the Qt window's tests (Qt Test offscreen, the
#     shared scenarios included), built for arm64 and run under
#     qemu-aarch64-static;
#   - the package, built by tools/build-deb.sh with Debian's flags for arm64
#     (dependencies from dpkg-shlibdeps for arm64), with the site that this
#     machine builds for it (tools/build-site.sh: the root has no Emscripten);
#   - the package installed with apt, and the installed program shown on an
#     Xvfb, closed as a window manager does, ending with exit code 0.
# The package lands in build-deb-arm64/ of this checkout. Needs root.
#   sudo tools/build-deb-arm64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "build-deb-arm64: $*"; }
fail() { echo "build-deb-arm64: $*" >&2; exit 1; }
[[ $EUID -eq 0 ]] || fail "needs root (debootstrap and chroot)"
tools/install-deps.sh fresh-root site
source tools/debian-root.sh

start=$SECONDS
scratch=$(mktemp -d -p /var/tmp deb-arm64.XXXXXX)
DEBIAN_ROOT=$scratch/root
trap 'root_cleanup "$scratch"' EXIT
root_make "$scratch/debootstrap.log" || fail "no root"
root_mount
root_clone
booted=$SECONDS

packages=(
  cmake ninja-build make git ca-certificates dpkg-dev file
  g++-aarch64-linux-gnu qemu-user-static xvfb xauth fonts-liberation2 qt6-translations-l10n
  qt6-base-dev:arm64 qt6-base-dev-tools libgtest-dev:arm64 libgmock-dev:arm64
)
in_root bash -c "dpkg --add-architecture arm64 && apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${packages[*]}" \
  >"$scratch/install.log" 2>&1 || { tail -n 40 "$scratch/install.log"; fail "cannot install the arm64 packages"; }
installed=$SECONDS
say "the root holds $(git rev-parse --short HEAD), Qt $(in_root dpkg-query -W -f '${Version}' qt6-base-dev:arm64) for arm64"

toolchain=/src/cmake/aarch64-linux-gnu-multiarch.cmake
in_root bash -c "cd /src &&
  cmake -S . -B build-arm64 -G Ninja --toolchain $toolchain -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMERGE_DEMO_WINDOW=ON -DBUILD_TESTING=ON -DMERGE_DEMO_BENCH=OFF &&
  cmake --build build-arm64 &&
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-arm64 -j 2 --output-on-failure" \
  || fail "the arm64 build or its tests under qemu failed"
tested=$SECONDS

# The site is the same for every architecture: built here, with the
# Emscripten that the root lacks, into the root's tree for the package.
tools/build-site.sh "$DEBIAN_ROOT/src/build-site-arm64" >"$scratch/site.log" 2>&1 \
  || { tail -n 40 "$scratch/site.log"; fail "the site was not built"; }
in_root bash -c "cd /src && MERGE_DEMO_SITE=/src/build-site-arm64/site DEB_HOST_ARCH=arm64 \
  CMAKE_TOOLCHAIN_FILE=$toolchain tools/build-deb.sh build-deb-arm64" \
  >"$scratch/package.log" 2>&1 || { tail -n 40 "$scratch/package.log"; fail "the package was not built"; }
deb=$(cd "$DEBIAN_ROOT/src" && ls build-deb-arm64/merge-demo_*_arm64.deb)
[[ "$(dpkg-deb -f "$DEBIAN_ROOT/src/$deb" Architecture)" == arm64 ]] || fail "$deb is not for arm64"
say "$deb: Depends: $(dpkg-deb -f "$DEBIAN_ROOT/src/$deb" Depends)"

in_root bash -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /src/$deb" >"$scratch/apt.log" 2>&1 \
  || { tail -n 40 "$scratch/apt.log"; fail "apt could not install $deb"; }
file -L "$DEBIAN_ROOT/usr/bin/merge-demo" | grep -q 'ARM aarch64' || fail "the installed program is not for arm64"
# The closer is arm64 too; it starts the installed program under qemu.
cat >"$DEBIAN_ROOT/tmp/merge-demo-under-qemu" <<'EOF'
#!/bin/sh
exec qemu-aarch64-static /usr/bin/merge-demo
EOF
chmod +x "$DEBIAN_ROOT/tmp/merge-demo-under-qemu"
in_root xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  qemu-aarch64-static /src/build-arm64/tests/qt/close-window-smoke /tmp/merge-demo-under-qemu \
  "Сортировка слиянием" 461 498 \
  || fail "the installed program did not show its window and end with exit code 0"

mkdir -p build-deb-arm64
cp "$DEBIAN_ROOT/src/$deb" build-deb-arm64/
say "build-deb-arm64/$(basename "$deb") built, installed and run in $((SECONDS - start)) s" \
    "(root $((booted - start)) s, packages $((installed - booted)) s, build and tests $((tested - installed)) s," \
    "package and run $((SECONDS - tested)) s)"
