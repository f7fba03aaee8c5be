#!/usr/bin/env bash
# The Windows installer under Wine, on an X display (run it under xvfb-run):
# walks through its first pages in Russian and in English and cancels;
# installs silently into a scratch prefix; checks the installed program, the
# Start-menu shortcut and the entry in the list of installed programs; starts
# the program from the shortcut, sees its window on the display and closes it
# (exit code 0); uninstalls silently and checks that the files, the shortcut
# and the registry entry are gone and nothing else is left behind.
#   install-and-remove.sh INSTALLER TOOLS VERSION
# TOOLS is a folder with close-window.exe and installer-pages.exe, built
# from the sources beside this script.
set -euo pipefail
installer=$1 tools=$2 version=$3
license=$(cd "$(dirname "$0")/../.." && pwd)/LICENSE
caption="Сортировка слиянием"
fail() { echo "install-and-remove: $*" >&2; exit 1; }

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers, and no menu entries of the Linux desktop for
# what is installed in the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine passes arguments and output through the Unix locale's encoding.
export LC_ALL=C.UTF-8
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$scratch"' EXIT

drive_c=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\merge-demo'
folder='C:\Program Files\merge-demo'
program="$folder\\merge-demo.exe"
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\'"$caption.lnk"
installed=$drive_c/Program\ Files/merge-demo
link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$caption.lnk"

# What the prefix holds, to compare after the uninstallation: the files
# outside Wine's own folder and the users' temporary folders (the
# uninstaller runs from a copy there), and the machine's and user's software
# settings.
snapshot() {
  (cd "$drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print | sort) \
    >"$scratch/$1.files"
  for hive in HKLM HKCU; do
    "$wine" reg export "$hive\\Software" 'C:\snapshot.reg' /y >/dev/null
    iconv -f UTF-16 -t UTF-8 "$drive_c/snapshot.reg" >"$scratch/$1.$hive"
    rm "$drive_c/snapshot.reg"
  done
}

start=$SECONDS
"$wine" wineboot --init
"$wineserver" -w
echo "install-and-remove: Wine prefix made in $((SECONDS - start)) s"
snapshot before
cp "$installer" "$drive_c/setup.exe"
cp "$tools/close-window.exe" "$tools/installer-pages.exe" "$drive_c/"

# The installer's pages, as a user sees them: the choice of the two
# languages, the welcome page and the licence page in the chosen one; Cancel
# ends it with exit code 1 (NSIS's code for a cancelled installation).
for language in Русский English; do
  "$wine" 'C:\installer-pages.exe' 'C:\setup.exe' "$language" 2>&1 | tr -d '\r' >"$scratch/pages" \
    || { cat "$scratch/pages"; fail "walking through the $language installer failed"; }
  grep -v '^licence|' "$scratch/pages"
  diff <(printf 'language: %s\n' English Русский) <(grep '^language: ' "$scratch/pages") \
    || fail "the language dialog does not offer exactly English and Russian"
  grep -q "^title: .*$caption" "$scratch/pages" || fail "the $language wizard's title does not name \"$caption\""
  if [[ "$language" == English ]]; then heading='License Agreement'; else heading='Лицензионное соглашение'; fi
  grep -qx "heading: $heading" "$scratch/pages" || fail "the $language page after the welcome is not \"$heading\""
  diff "$license" <(sed -n 's/^licence| //p; s/^licence|$//p' "$scratch/pages") \
    || fail "the $language licence page does not show LICENSE (- LICENSE, + shown)"
  grep -qx 'exit code: 1' "$scratch/pages" || fail "the cancelled installer did not end with exit code 1"
done
"$wineserver" -w
[[ ! -e "$installed" ]] || fail "the cancelled installer left $folder"
echo "install-and-remove: the installer shows its pages and the licence in Russian and in English"

"$wine" 'C:\setup.exe' /S || fail "the installer failed (exit code $?)"
"$wineserver" -w
rm "$drive_c/setup.exe"

for file in merge-demo.exe uninstall.exe LICENSE.txt README.txt; do
  [[ -f "$installed/$file" ]] || fail "no $folder\\$file"
done
[[ -f "$link" ]] || fail "no shortcut $shortcut"
ls -l "$installed" "$link"

"$wine" reg query "$key" >/dev/null || fail "no uninstall entry $key"
"$wine" reg export "$key" 'C:\entry.reg' /y >/dev/null
iconv -f UTF-16 -t UTF-8 "$drive_c/entry.reg" | tr -d '\r' | tee "$scratch/entry"
rm "$drive_c/entry.reg"
value() { sed -n "s/^\"$1\"=//p" "$scratch/entry"; }
# A string as .reg files write it: in quotes, with \ and " escaped.
win() { local text=${1//\\/\\\\}; printf '"%s"' "${text//\"/\\\"}"; }
[[ "$(value DisplayName)" == "\"$caption\"" ]] || fail "DisplayName is $(value DisplayName)"
[[ "$(value DisplayVersion)" == "\"$version\"" ]] || fail "DisplayVersion is $(value DisplayVersion)"
[[ "$(value Publisher)" == '"The merge-demo authors"' ]] || fail "Publisher is $(value Publisher)"
[[ "$(value DisplayIcon)" == "$(win "$program,0")" ]] || fail "DisplayIcon is $(value DisplayIcon)"
[[ "$(value InstallLocation)" == "$(win "$folder")" ]] || fail "InstallLocation is $(value InstallLocation)"
uninstaller="$folder\\uninstall.exe"
[[ "$(value UninstallString)" == "$(win "\"$uninstaller\"")" ]] || fail "UninstallString is $(value UninstallString)"
echo "install-and-remove: installed in $((SECONDS - start)) s: the program, the shortcut, the uninstall entry"

# The program as the shortcut starts it. While its window is up, the X
# display must show it too.
"$wine" 'C:\close-window.exe' "$shortcut" "$caption" 'C:\go' >"$scratch/run" 2>&1 &
runner=$!
for _ in $(seq 600); do
  grep -q '^window ' "$scratch/run" && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.1
done
xwininfo -root -tree | grep -F "\"$caption\"" \
  || { touch "$drive_c/go"; wait "$runner" || true; cat "$scratch/run"; fail "the X display shows no window \"$caption\""; }
touch "$drive_c/go"
wait "$runner" || { cat "$scratch/run"; fail "the program did not show its window and end with exit code 0"; }
tr -d '\r' <"$scratch/run" | tee "$scratch/run.txt"
grep -qxF "shortcut program: $program" "$scratch/run.txt" || fail "the shortcut does not start $program"
grep -qxF "shortcut icon: $program" "$scratch/run.txt" || fail "the shortcut's icon is not the program's"
rm "$drive_c/close-window.exe" "$drive_c/installer-pages.exe" "$drive_c/go"
"$wineserver" -w

"$wine" "$uninstaller" /S || fail "the uninstaller failed (exit code $?)"
"$wineserver" -w
[[ ! -e "$installed" ]] || fail "$folder is still there: $(ls "$installed")"
[[ ! -e "$link" ]] || fail "the shortcut is still there"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
snapshot after
for part in files HKLM HKCU; do
  diff "$scratch/before.$part" "$scratch/after.$part" \
    || fail "the uninstallation left the prefix's $part otherwise than before (- before, + after)"
done
echo "install-and-remove: uninstalled; files, shortcut and registry as before the installation ($((SECONDS - start)) s in all)"
