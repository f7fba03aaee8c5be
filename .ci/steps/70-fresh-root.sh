#!/usr/bin/env bash
# The README's two commands on a Debian 12 that has nothing yet: a minimal
# root made here with debootstrap from the mirror this machine uses, holding a
# clone of the checkout (committed files only). There, as a new user would,
# `make run` installs what it needs, builds and shows the window, which the
# step then closes as a window manager does, and make run must end with exit
# code 0; after it, `make test` must pass. Nothing is installed into the root
# beforehand but make, the command the README starts with. The window is
# shown on an Xvfb of this machine whose socket the root shares.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh run test fresh-root

title="Сортировка слиянием"
width=461
height=498
start=$SECONDS
say() { echo "70-fresh-root: $*"; }
fail() { echo "70-fresh-root: $*" >&2; exit 1; }

# The Debian mirror of this machine's own sources, for debootstrap.
# One-line sources first, then deb822 ones.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
         awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' || true)
if [[ -z "$mirror" ]]; then
  mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
           awk 'tolower($1) == "uris:" { uri = $2 }
                tolower($1) == "suites:" && uri != "" { for (i = 2; i <= NF; ++i) if ($i == "bookworm") { print uri; exit } }
                /^[[:space:]]*$/ { uri = "" }' || true)
fi
[[ -n "$mirror" ]] || fail "no bookworm mirror in /etc/apt/sources.list*"

scratch=$(mktemp -d -p /var/tmp fresh-root.XXXXXX)
root=$scratch/root
xvfb=

# Every process whose root directory is the fresh root (only this step starts
# any there), by its id.
root_processes() {
  local proc
  for proc in /proc/[0-9]*; do
    [[ "$(readlink "$proc/root" 2>/dev/null)" == "$root" ]] && echo "${proc#/proc/}"
  done
  return 0
}
mounted_below_root() { awk -v root="$root/" 'index($5, root) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; }
cleanup() {
  local pids
  pids=$(root_processes)
  [[ -n "$pids" ]] && kill -KILL $pids 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  for mount in tmp/.X11-unix dev/pts dev sys proc; do
    mountpoint -q "$root/$mount" 2>/dev/null && { umount -R "$root/$mount" 2>/dev/null || umount -R -l "$root/$mount"; }
  done
  # Never delete through a mount into this machine's own folders.
  if mounted_below_root; then
    echo "70-fresh-root: $root still has mounts; $scratch is left in place" >&2
  else
    rm -rf "$scratch"
  fi
}
trap cleanup EXIT

say "debootstrap --variant=minbase bookworm from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 \
  || { tail -n 40 "$scratch/debootstrap.log"; fail "debootstrap failed"; }
booted=$SECONDS
# The archive as this machine reaches it: its sources, keys and apt settings
# (a proxy, for one) in place of debootstrap's single line.
rm -f "$root/etc/apt/sources.list"
for item in sources.list sources.list.d apt.conf.d trusted.gpg.d keyrings; do
  [[ -e "/etc/apt/$item" ]] && cp -a "/etc/apt/$item" "$root/etc/apt/"
done
# Keys that the sources name and the root lacks.
for key in $(grep -rhoiE '(signed-by[:=] *)[^] ]+' /etc/apt/sources.list /etc/apt/sources.list.d 2>/dev/null |
             sed -E 's/^signed-by[:=] *//I'); do
  [[ -f "$key" && ! -e "$root$key" ]] && install -D -m 644 "$key" "$root$key"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The npm registry as this machine reaches it, too: the certificates it
# trusts beyond Debian's (ca-certificates adds them to the root's store when
# make test installs it) and npm's own settings.
if [[ -d /usr/local/share/ca-certificates ]]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
[[ -f /etc/npmrc ]] && cp /etc/npmrc "$root/etc/npmrc"

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
mkdir -p "$root/tmp/.X11-unix"
mkdir -p /tmp/.X11-unix
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

git clone --quiet --no-checkout "$PWD" "$root/src"
git -C "$root/src" checkout --quiet --detach "$(git rev-parse HEAD)"
say "the root holds a clone of $(git rev-parse --short HEAD)"

# In the root, a login's environment and nothing of this machine's.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 MERGE_DEMO_WERROR="${MERGE_DEMO_WERROR:-}" "$@"
}
in_root bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make' \
  >"$scratch/make.log" 2>&1 || { tail -n 40 "$scratch/make.log"; fail "cannot install make in the root"; }

# The closer: the window test's, from this machine's build of `make test`.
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
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null || true
xvfb=

say "make test in the root"
if ! in_root bash -c 'cd /src && make test' >"$scratch/make-test.log" 2>&1 </dev/null; then
  tail -n 150 "$scratch/make-test.log"
  fail "make test failed in the fresh root"
fi
grep -E '^[0-9]+% tests passed' "$scratch/make-test.log" || fail "make test ran no test in the fresh root"
# make test ends with the Windows suites under Wine.
grep -E '^test-windows: ' "$scratch/make-test.log" || fail "make test ran no Windows suite in the fresh root"
grep -q '^test-windows: 144: ' "$scratch/make-test.log" || fail "make test did not reach the last Windows run"
# And then the browser's tests, with Debian's own Node.js and Chromium.
grep -E '^test-web: build ' "$scratch/make-test.log" || fail "make test ran no web test in the fresh root"
say "make test passed in $((SECONDS - ran)) s"
say "done in $((SECONDS - start)) s (debootstrap $((booted - start)) s, make run $((ran - run_start)) s, make test $((SECONDS - ran)) s)"
