# A minimal Debian 12 root beside this machine, made with debootstrap from
# the mirror this machine uses and reaching the archive and the npm registry
# as this machine does. Sourced by the scripts that build or test in one:
#   source tools/debian-root.sh
#   DEBIAN_ROOT=/var/tmp/x/root
#   root_make LOG         debootstrap --variant=minbase bookworm, then the
#                         archive's settings; the root's folder must not exist
#   root_mount            /proc, /sys, /dev and this machine's X11 sockets
#   root_clone            a clone of this checkout's HEAD in /src
#   in_root COMMAND...    a login's environment in the root
#   root_cleanup SCRATCH  ends the root's processes, unmounts, removes SCRATCH
# Needs root and debootstrap (tools/install-deps.sh fresh-root).

# The Debian mirror of this machine's own sources: one-line sources first,
# then deb822 ones.
debian_mirror() {
  local mirror
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
           awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' || true)
  if [[ -z "$mirror" ]]; then
    mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
             awk 'tolower($1) == "uris:" { uri = $2 }
                  tolower($1) == "suites:" && uri != "" { for (i = 2; i <= NF; ++i) if ($i == "bookworm") { print uri; exit } }
                  /^[[:space:]]*$/ { uri = "" }' || true)
  fi
  [[ -n "$mirror" ]] || { echo "debian-root: no bookworm mirror in /etc/apt/sources.list*" >&2; return 1; }
  echo "$mirror"
}

root_make() {
  local log=$1 mirror key item
  mirror=$(debian_mirror) || return 1
  echo "debian-root: debootstrap --variant=minbase bookworm from $mirror"
  debootstrap --variant=minbase bookworm "$DEBIAN_ROOT" "$mirror" >"$log" 2>&1 \
    || { tail -n 40 "$log"; echo "debian-root: debootstrap failed" >&2; return 1; }
  # The archive as this machine reaches it: its sources, keys and apt
  # settings (a proxy, for one) in place of debootstrap's single line.
  rm -f "$DEBIAN_ROOT/etc/apt/sources.list"
  for item in sources.list sources.list.d apt.conf.d trusted.gpg.d keyrings; do
    [[ -e "/etc/apt/$item" ]] && cp -a "/etc/apt/$item" "$DEBIAN_ROOT/etc/apt/"
  done
  # Keys that the sources name and the root lacks.
  for key in $(grep -rhoiE '(signed-by[:=] *)[^] ]+' /etc/apt/sources.list /etc/apt/sources.list.d 2>/dev/null |
               sed -E 's/^signed-by[:=] *//I'); do
    [[ -f "$key" && ! -e "$DEBIAN_ROOT$key" ]] && install -D -m 644 "$key" "$DEBIAN_ROOT$key"
  done
  cp /etc/resolv.conf "$DEBIAN_ROOT/etc/resolv.conf"
  # The npm registry as this machine reaches it, too: the certificates it
  # trusts beyond Debian's (ca-certificates adds them to the root's store
  # when it is installed there) and npm's own settings.
  if [[ -d /usr/local/share/ca-certificates ]]; then
    mkdir -p "$DEBIAN_ROOT/usr/local/share/ca-certificates"
    cp -a /usr/local/share/ca-certificates/. "$DEBIAN_ROOT/usr/local/share/ca-certificates/"
  fi
  [[ -f /etc/npmrc ]] && cp /etc/npmrc "$DEBIAN_ROOT/etc/npmrc"
  return 0
}

root_mount() {
  mount -t proc proc "$DEBIAN_ROOT/proc"
  mount --rbind /sys "$DEBIAN_ROOT/sys" && mount --make-rslave "$DEBIAN_ROOT/sys"
  mount --rbind /dev "$DEBIAN_ROOT/dev" && mount --make-rslave "$DEBIAN_ROOT/dev"
  mkdir -p "$DEBIAN_ROOT/tmp/.X11-unix" /tmp/.X11-unix
  mount --bind /tmp/.X11-unix "$DEBIAN_ROOT/tmp/.X11-unix"
}

root_clone() {
  git clone --quiet --no-checkout "$PWD" "$DEBIAN_ROOT/src"
  git -C "$DEBIAN_ROOT/src" checkout --quiet --detach "$(git rev-parse HEAD)"
}

in_root() {
  chroot "$DEBIAN_ROOT" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 MERGE_DEMO_WERROR="${MERGE_DEMO_WERROR:-}" "$@"
}

# Every process whose root directory is the root, by its id.
root_processes() {
  local proc
  for proc in /proc/[0-9]*; do
    [[ "$(readlink "$proc/root" 2>/dev/null)" == "$DEBIAN_ROOT" ]] && echo "${proc#/proc/}"
  done
  return 0
}

root_cleanup() {
  local scratch=$1 pids mount
  pids=$(root_processes)
  [[ -n "$pids" ]] && kill -KILL $pids 2>/dev/null
  for mount in tmp/.X11-unix dev/pts dev sys proc; do
    mountpoint -q "$DEBIAN_ROOT/$mount" 2>/dev/null &&
      { umount -R "$DEBIAN_ROOT/$mount" 2>/dev/null || umount -R -l "$DEBIAN_ROOT/$mount"; }
  done
  # Never delete through a mount into this machine's own folders.
  if awk -v root="$DEBIAN_ROOT/" 'index($5, root) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    echo "debian-root: $DEBIAN_ROOT still has mounts; $scratch is left in place" >&2
  else
    rm -rf "$scratch"
  fi
}
