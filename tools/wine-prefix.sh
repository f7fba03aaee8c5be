#!/usr/bin/env bash
# Makes a fresh 64-bit Wine prefix and checks that it works, then applies
# registry settings to it:
#   tools/wine-prefix.sh PREFIX [--reg KEY NAME TYPE DATA]...
# e.g. tools/wine-prefix.sh /tmp/p --reg 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 144
# PREFIX must not exist yet. Wine's own settings (WINEDEBUG, WINEDLLOVERRIDES,
# LC_ALL) come from the environment. A prefix counts as made when wineboot
# and the wineserver have ended, PREFIX/drive_c/windows/system32/kernel32.dll
# is there and a program runs in it (cmd /c ver). On a busy machine the first
# wineboot now and then leaves a prefix in which kernel32.dll cannot be
# loaded (status c0000135); the prefix is then removed and made once more,
# after the first attempt's output is shown.
set -euo pipefail
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
usage() { echo "usage: wine-prefix.sh PREFIX [--reg KEY NAME TYPE DATA]..." >&2; exit 2; }
[[ $# -ge 1 ]] || usage
prefix=$1
shift
settings=("$@")
for ((i = 0; i < ${#settings[@]}; i += 5)); do
  [[ "${settings[i]}" == --reg && $((i + 5)) -le ${#settings[@]} ]] || usage
done
[[ "$prefix" == /* ]] || prefix=$PWD/$prefix
[[ ! -e "$prefix" ]] || { echo "wine-prefix: $prefix exists already" >&2; exit 2; }
export WINEPREFIX=$prefix WINEARCH=win64

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# One attempt: wineboot, then a program; its output goes to the log.
attempt() {
  {
    "$wine" wineboot --init &&
      "$wineserver" -w &&
      [[ -f "$prefix/drive_c/windows/system32/kernel32.dll" ]] &&
      "$wine" cmd /c ver | tr -d '\r' | grep -q 'Windows' &&
      "$wineserver" -w
  } >"$log" 2>&1
}

start=$SECONDS
if ! attempt; then
  echo "wine-prefix: making $prefix failed; its output:" >&2
  sed 's/^/  | /' "$log" >&2
  [[ -f "$prefix/drive_c/windows/system32/kernel32.dll" ]] || echo "  (no kernel32.dll in the prefix)" >&2
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$prefix"
  echo "wine-prefix: making $prefix once more" >&2
  if ! attempt; then
    echo "wine-prefix: making $prefix failed again; its output:" >&2
    sed 's/^/  | /' "$log" >&2
    exit 1
  fi
fi

for ((i = 0; i < ${#settings[@]}; i += 5)); do
  "$wine" reg add "${settings[i + 1]}" /v "${settings[i + 2]}" /t "${settings[i + 3]}" \
    /d "${settings[i + 4]}" /f >"$log" 2>&1 \
    || { cat "$log" >&2; echo "wine-prefix: cannot set ${settings[i + 1]}\\${settings[i + 2]}" >&2; exit 1; }
done
"$wineserver" -w
echo "wine-prefix: made $prefix in $((SECONDS - start)) s"
