#!/usr/bin/env bash
# The README's two commands on a Debian 12 that has nothing yet: a minimal
# root made here with debootstrap from the mirror this machine uses, holding a
# clone of the checkout (committed files only). There, as a new user would,
# `make run` installs what it needs, builds and shows the window, which the
# step then closes as a window manager does, and make run must end with exit
# code 0; after it, `make test` must pass. Nothing is installed into the root
# beforehand but make, the command the README starts with. The window is
# shown on an Xvfb of this machine whose socket the root shares. This is CI's
# one run of make test; after it, every benchmark runs once and briefly in
# the build that make test made there (bench/run.sh --quick, BENCH_PRESET=default):
# they must build, start and report; their figures are not judged here.
# .ci/run starts this step in the background and runs the others beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh run test fresh-root

title="Сортировка слиянием"
width=461
height=498
start=$SECONDS
say() { echo "70-fresh-root: $*"; }
fail() { echo "70-fresh-root: $*" >&2; exit 1; }

source tools/debian-root.sh

scratch=$(mktemp -d -p /var/tmp fresh-root.XXXXXX)
DEBIAN_ROOT=$scratch/root
root=$DEBIAN_ROOT
xvfb=

cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  root_cleanup "$scratch"
}
# (Also when .ci/run ends this step with SIGTERM after another step failed.)
trap cleanup EXIT

root_make "$scratch/debootstrap.log" || fail "no root"
booted=$SECONDS
root_mount
root_clone
say "the root holds a clone of $(git rev-parse --short HEAD)"

in_root bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make' \
  >"$scratch/make.log" 2>&1 || { tail -n 40 "$scratch/make.log"; fail "cannot install make in the root"; }

# The closer: the window test's, built in this machine's build/ (.ci/run has
# built it before it starts this step).
closer=build/tests/qt/close-window-smoke
[[ -f build/CMakeCache.txt ]] || cmake --preset default >/dev/null
cmake --build --preset default --target close-window-smoke >/dev/null

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 300); do
  [[ -s "$scratch/display" ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
display=$(tr -d '[:space:]' <"$scratch/display")
[[ -n "$display" ]] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"

# make run in the root, in the background; its exit code lands in a file.
say "make run in the root, on display :$display"
run_start=$SECONDS
status=$scratch/make-run.status
( code=0
  in_root DISPLAY=":$display" QT_QPA_PLATFORM=xcb bash -c 'cd /src && make run' \
    >"$scratch/make-run.log" 2>&1 </dev/null || code=$?
  echo "$code" >"$status" ) &
job=$!
program=$root/src/build-run/app/merge-demo
until [[ -e "$program" || -e "$status" ]]; do
  (( SECONDS - run_start < 2400 )) || break
  sleep 1
done
if [[ ! -e "$program" ]]; then
  tail -n 60 "$scratch/make-run.log"
  fail "make run built no program (exit code $(cat "$status" 2>/dev/null || echo 'none: still running after 40 min'))"
fi
# The closer starts a program and expects it to end with exit code 0 once the
# window is closed: here that program waits for make run and ends as it did.
cat >"$scratch/await-make-run" <<EOF
#!/bin/sh
while [ ! -e "$status" ]; do sleep 0.2; done
exit "\$(cat "$status")"
EOF
chmod +x "$scratch/await-make-run"
if ! DISPLAY=":$display" "$closer" "$scratch/await-make-run" "$title" "$width" "$height"; then
  tail -n 60 "$scratch/make-run.log"
  fail "make run did not show its window and end with exit code 0 when it was closed"
fi
wait "$job"
ran=$SECONDS
say "make run installed, built, showed the window and ended with 0 in $((ran - run_start)) s"
grep '^install-deps: ' "$scratch/make-run.log" | sed 's/^/70-fresh-root: make run: /'
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null || true
xvfb=
# make test brings its own displays: the root's X sockets are its own from
# here on, apart from the host's steps that run beside this one.
umount "$root/tmp/.X11-unix" || umount -l "$root/tmp/.X11-unix"

say "make test in the root"
if ! in_root bash -c 'cd /src && make test' </dev/null 2>&1 | tee "$scratch/make-test.log"; then
  fail "make test failed in the fresh root"
fi
grep -E '^[0-9]+% tests passed' "$scratch/make-test.log" || fail "make test ran no test in the fresh root"
# make test ends with the Windows suites under Wine.
grep -E '^test-windows: ' "$scratch/make-test.log" || fail "make test ran no Windows suite in the fresh root"
grep -q '^test-windows: 144: ' "$scratch/make-test.log" || fail "make test did not reach the last Windows run"
# And then the browser's tests, with Debian's own Node.js and Chromium.
grep -E '^test-web: build ' "$scratch/make-test.log" || fail "make test ran no web test in the fresh root"
tested=$SECONDS
say "make test passed in $((tested - ran)) s"

say "the benchmarks, once and briefly, in the root's build of make test"
in_root bash -c 'cd /src && BENCH_PRESET=default bash bench/run.sh --quick' </dev/null 2>&1 \
  | tee "$scratch/bench.log" || fail "a benchmark did not build, start or report"
say "done in $((SECONDS - start)) s (debootstrap $((booted - start)) s, make run $((ran - run_start)) s," \
    "make test $((tested - ran)) s, benchmarks $((SECONDS - tested)) s)"
