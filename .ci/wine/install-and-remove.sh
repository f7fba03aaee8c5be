#!/usr/bin/env bash
# The Windows installer under Wine, on an X display (run it under xvfb-run),
# for each kind of installation in a scratch prefix of its own (made by
# tools/wine-prefix.sh): for the current user (the default) and for all users.
# In each prefix it
#   - walks through the installer's pages in one language up to the folder
#     and cancels;
#   - installs through the pages in the other language, choosing the kind on
#     its page, and checks the texts of every page: the new ones there, the
#     program's name nowhere bare (always in «» or “”), nothing of the other
#     language; leaves "Run" ticked on the finish page and closes the program
#     that this starts; uninstalls through the uninstaller's pages;
#   - installs silently (/S for the current user, /S /AllUsers for all);
#     starts the program from the shortcut, sees its window on the X display
#     and closes it (exit code 0); uninstalls silently (/S);
# and after each installation checks the program's files and the site beside
# it (site\, each file as the site's build), the Start-menu shortcut and the
# entry in the list of installed programs in the hive of that kind (wine
# reg), that it made nothing else, nothing in the other kind's places above
# all; and after each uninstallation that the prefix's files and software
# settings are as before: the site removed with the rest.
#
# Under Wine every account is an administrator's and nothing is elevated:
# this cannot show that a standard user installs without being asked for
# rights, or that the choice of all users needs them, or that "Run" starts
# the program without the installer's rights. It shows what it can: the
# installer takes the administrator's way of "Run" (the program's parent is
# Explorer, not the installer), and each kind keeps to its own folders and
# hive.
#   install-and-remove.sh INSTALLER TOOLS VERSION SITE [PICTURES]
# TOOLS is a folder with close-window.exe and installer-pages.exe, built from
# the sources beside this script; SITE the site that the installer carries,
# as the preset web built it; into the folder PICTURES go pictures of every
# page walked through (installer-KIND-WALK-page-N.bmp).
set -euo pipefail
installer=$1 tools=$2 version=$3 site=$4 pictures=${5:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
license=$root/LICENSE
caption="Сортировка слиянием"
fail() { echo "install-and-remove: $*" >&2; exit 1; }

scratch=$(mktemp -d)
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers, and no menu entries of the Linux desktop for
# what is installed in the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine passes arguments and output through the Unix locale's encoding.
export LC_ALL=C.UTF-8
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
trap 'for p in "$scratch"/prefix-*; do WINEPREFIX="$p" "$wineserver" -k 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\merge-demo'

# What the prefix holds, to compare after each installation and
# uninstallation: the files outside Wine's own folder, the users' temporary
# folders (the uninstaller runs from a copy there) and C:\ci (the installer
# and the tools), and the machine's and user's software settings.
snapshot() {
  local root
  (cd "$drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -path ./ci -prune \
    -o -print | sort) >"$scratch/$1.files"
  for root in HKLM HKCU; do
    "$wine" reg export "$root\\Software" 'C:\ci\snapshot.reg' /y >/dev/null
    iconv -f UTF-16 -t UTF-8 "$drive_c/ci/snapshot.reg" >"$scratch/$1.$root"
    rm "$drive_c/ci/snapshot.reg"
  done
}
unchanged() { # snapshot; what the prefix must be as again
  local part
  snapshot "$1"
  for part in files HKLM HKCU; do
    diff "$scratch/before.$part" "$scratch/$1.$part" \
      || fail "$2: the prefix's $part are otherwise than before (- before, + after)"
  done
}

# The texts of the pages in each language: what the pages must show (one
# line of text each), the question on cancelling, and the options of the
# page of the kind.
declare -A question current all uninstall
question[Русский]="Прервать установку программы «$caption»?"
question[English]="Are you sure you want to quit the setup of “$caption”?"
current[Русский]="Только для меня" all[Русский]="Для всех пользователей этого компьютера"
current[English]="Only for me" all[English]="For all users of this computer"
expected_pages() { # language: the lines, one a line
  if [[ $1 == Русский ]]; then
    printf '%s\n' "Установка программы «$caption»" \
      "Мастер установит на этот компьютер программу «$caption» $version: она показывает простое слияние двух упорядоченных массивов." \
      "Нажмите кнопку «Далее», чтобы продолжить." \
      "Лицензионное соглашение" "Перед установкой программы «$caption» прочтите лицензионное соглашение." \
      "Если вы принимаете условия соглашения, нажмите кнопку «Принимаю». Чтобы установить программу, необходимо принять соглашение." \
      "Для кого установить" "Выберите, для кого установить программу «$caption»." \
      "Выберите папку для программы «$caption»." \
      "Программа «$caption» будет установлена в указанную папку. Чтобы выбрать другую, нажмите кнопку «Обзор». Нажмите кнопку «Установить», чтобы начать установку."
  else
    printf '%s\n' "Welcome to the “$caption” Setup" \
      "This wizard installs “$caption” $version on this computer, a program that shows the simple merge of two sorted arrays." \
      "Click Next to continue." \
      "License Agreement" "Please review the license terms before installing “$caption”." \
      "If you accept the terms of the agreement, click I Agree to continue. You must accept the agreement to install “$caption”." \
      "Choose Users" "Choose for whom to install “$caption”." \
      "Choose the folder in which to install “$caption”." \
      "Setup will install “$caption” in the folder below. To choose another folder, click Browse. Click Install to start the installation."
  fi
}
expected_finish() { # language
  if [[ $1 == Русский ]]; then
    printf '%s\n' "Программа «$caption» установлена" \
      "Программа «$caption» установлена на этот компьютер; её ярлык есть в меню «Пуск»." \
      "Нажмите кнопку «Готово», чтобы закрыть мастер." "[x] &Запустить программу «$caption»"
  else
    printf '%s\n' "“$caption” is installed" \
      "“$caption” has been installed on this computer; its shortcut is in the Start menu." \
      "Click Finish to close Setup." "[x] &Run “$caption”"
  fi
}
expected_uninstall() { # language
  if [[ $1 == Русский ]]; then
    printf '%s\n' "Удаление программы «$caption»" "Программа «$caption» будет удалена с этого компьютера." \
      "Программа «$caption» будет удалена из этой папки. Нажмите кнопку «Удалить», чтобы начать удаление."
  else
    printf '%s\n' "Uninstall “$caption”" "Remove “$caption” from this computer." \
      "“$caption” will be uninstalled from the following folder. Click Uninstall to start the uninstallation."
  fi
}

# Walks through the pages of PROGRAM in LANGUAGE ("-": the uninstaller's)
# with the ACTIONs of installer-pages.exe; the output goes to
# $scratch/NAME.pages.
walk() { # name program language action...
  local name=$1 picture; shift
  local start=$SECONDS
  # Into a file, not a pipe: the program that "Run" starts would keep a pipe open.
  INSTALLER_PAGES_PICTURES="C:\\ci\\pictures\\$name-" "$wine" 'C:\ci\installer-pages.exe' "$@" \
    >"$scratch/$name.raw" 2>&1 || { tr -d '\r' <"$scratch/$name.raw"; fail "$name: walking through the pages failed"; }
  tr -d '\r' <"$scratch/$name.raw" >"$scratch/$name.pages"
  grep -v '^licence|' "$scratch/$name.pages"
  if [[ -n "$pictures" ]]; then
    for picture in "$drive_c/ci/pictures/$name-"*.bmp; do
      [[ ! -e "$picture" ]] || cp "$picture" "$pictures/installer-$(basename "$picture")"
    done
  fi
  echo "install-and-remove: $name: walked through in $((SECONDS - start)) s"
}
# The checks of every walk: each text that names the program quotes it,
# none is of the other language, and the LINES are there, each as a whole
# text of a page.
check_texts() { # name language lines
  local name=$1 language=$2 lines=$3 pages=$scratch/$1.pages
  local bare foreign
  bare=$(grep -E '^(page [0-9]+ title: |page [0-9]+\| |question: )' "$pages" \
         | sed -e "s/«$caption»//g" -e "s/“$caption”//g" | grep -F "$caption" || true)
  [[ -z "$bare" ]] || fail "$name: texts name the program bare: $bare"
  if [[ $language == Русский ]]; then foreign='“'; else foreign='«'; fi
  ! grep -E '^(page|question)' "$pages" | grep -F "$foreign" || fail "$name: texts of the other language"
  sed -n 's/^page [0-9]*| //p' "$pages" | sort -u >"$scratch/$name.texts"
  comm -23 <(sort -u <<<"$lines") "$scratch/$name.texts" >"$scratch/$name.missing"
  [[ ! -s "$scratch/$name.missing" ]] || { cat "$scratch/$name.missing"; fail "$name: the pages lack these texts"; }
}
check_licence() { # name
  diff "$license" <(sed -n 's/^licence| //p; s/^licence|$//p' "$scratch/$1.pages") \
    || fail "$1: the licence page does not show LICENSE (- LICENSE, + shown)"
}
exit_code() { # name code
  grep -qx "exit code: $2" "$scratch/$1.pages" || fail "$1: the wizard did not end with exit code $2"
}

# The installation of the kind in force: the files, the shortcut, the entry
# in its hive and none in the other, nothing else made in the prefix.
check_installed() { # name, the language id the installation was made in
  local name=$1 file
  for file in merge-demo.exe uninstall.exe LICENSE.txt README.txt; do
    [[ -f "$installed/$file" ]] || fail "$name: no $folder\\$file"
  done
  diff -r "$site" "$installed/site" || fail "$name: $folder\\site is not the site's build"
  [[ -f "$link" ]] || fail "$name: no shortcut $shortcut"
  "$wine" reg query "$hive\\$key" >/dev/null || fail "$name: no uninstall entry $hive\\$key"
  ! "$wine" reg query "$other\\$key" >/dev/null 2>&1 || fail "$name: an uninstall entry in $other too"
  "$wine" reg export "$hive\\$key" 'C:\ci\entry.reg' /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$drive_c/ci/entry.reg" | tr -d '\r' >"$scratch/$name.entry"
  rm "$drive_c/ci/entry.reg"
  value() { sed -n "s/^\"$1\"=//p" "$scratch/$name.entry"; }
  # A string as .reg files write it: in quotes, with \ and " escaped.
  win() { local text=${1//\\/\\\\}; printf '"%s"' "${text//\"/\\\"}"; }
  local uninstaller="$folder\\uninstall.exe"
  [[ "$(value DisplayName)" == "\"$caption\"" ]] || fail "$name: DisplayName is $(value DisplayName)"
  [[ "$(value DisplayVersion)" == "\"$version\"" ]] || fail "$name: DisplayVersion is $(value DisplayVersion)"
  [[ "$(value Publisher)" == '"The merge-demo authors"' ]] || fail "$name: Publisher is $(value Publisher)"
  [[ "$(value DisplayIcon)" == "$(win "$folder\\merge-demo.exe,0")" ]] || fail "$name: DisplayIcon is $(value DisplayIcon)"
  [[ "$(value InstallLocation)" == "$(win "$folder")" ]] || fail "$name: InstallLocation is $(value InstallLocation)"
  [[ "$(value UninstallString)" == "$(win "\"$uninstaller\"")" ]] || fail "$name: UninstallString is $(value UninstallString)"
  [[ "$(value InstallerLanguage)" == "\"$2\"" ]] || fail "$name: InstallerLanguage is $(value InstallerLanguage)"
  snapshot "$name"
  diff <(printf '%s\n' "${made[@]}" | sort) <(comm -13 "$scratch/before.files" "$scratch/$name.files") \
    || fail "$name: the installation made other files than expected (- expected, + made)"
  [[ -z "$(comm -23 "$scratch/before.files" "$scratch/$name.files")" ]] || fail "$name: the installation removed files"
  diff "$scratch/before.$other" "$scratch/$name.$other" || fail "$name: the installation changed $other (- before, + after)"
  echo "install-and-remove: $name: the program, the shortcut and the entry in $hive; nothing in $other or elsewhere"
}

for kind in current all; do
  start=$SECONDS
  export WINEPREFIX=$scratch/prefix-$kind
  "$root/tools/wine-prefix.sh" "$WINEPREFIX"
  drive_c=$WINEPREFIX/drive_c
  mkdir -p "$drive_c/ci/pictures"
  cp "$installer" "$drive_c/ci/setup.exe"
  cp "$tools/close-window.exe" "$tools/installer-pages.exe" "$drive_c/ci/"
  users=$(cd "$drive_c/users" && ls | grep -vx Public)
  [[ $(wc -l <<<"$users") -eq 1 ]] || fail "the prefix has other users than one: $users"
  link_name="$caption.lnk"
  # The folder for the current user, which the pages offer first.
  own_folder="C:\\users\\$users\\AppData\\Local\\Programs\\merge-demo"
  if [[ $kind == current ]]; then
    hive=HKCU other=HKLM silent=(/S) language=Русский cancelled=English language_id=1049
    folder=$own_folder
    installed=$drive_c/users/$users/AppData/Local/Programs/merge-demo
    menu="./users/$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    shortcut="C:\\users\\$users\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\$link_name"
    # %LOCALAPPDATA%\Programs, new in this prefix, is made and removed too.
    made=("./users/$users/AppData/Local/Programs")
  else
    hive=HKLM other=HKCU silent=(/S /AllUsers) language=English cancelled=Русский language_id=1033
    folder='C:\Program Files\merge-demo'
    installed=$drive_c/Program\ Files/merge-demo
    menu="./ProgramData/Microsoft/Windows/Start Menu/Programs"
    shortcut="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$link_name"
    made=()
  fi
  link="$drive_c/${menu#./}/$link_name"
  relative=.${installed#"$drive_c"}
  made+=("$relative" "$relative/LICENSE.txt" "$relative/README.txt" "$relative/merge-demo.exe"
         "$relative/uninstall.exe" "$menu/$link_name")
  while IFS= read -r entry; do
    made+=("$relative/site${entry:+/$entry}")
  done < <(cd "$site" && find . -printf '%P\n')
  snapshot before

  # The pages as a user sees them up to the folder, in one language, then
  # Cancel, which ends the installer with exit code 1 (NSIS's code for a
  # cancelled installation).
  walk "$kind-cancelled" 'C:\ci\setup.exe' "$cancelled" next next next cancel
  "$wineserver" -w
  diff <(printf 'language: %s\n' English Русский) <(grep '^language: ' "$scratch/$kind-cancelled.pages") \
    || fail "the language dialog does not offer exactly English and Russian"
  grep -qxF "language dialog: Язык установки / Installer Language" "$scratch/$kind-cancelled.pages" \
    || fail "the language dialog's caption is not in both languages"
  grep -qxF "language text: Выберите язык / Please select a language" "$scratch/$kind-cancelled.pages" \
    || fail "the language dialog's text is not in both languages"
  check_texts "$kind-cancelled" "$cancelled" "$(expected_pages "$cancelled")
[x] ${current[$cancelled]}
[ ] ${all[$cancelled]}
$own_folder"
  grep -qxF "question: ${question[$cancelled]}" "$scratch/$kind-cancelled.pages" || fail "$kind-cancelled: Cancel asks otherwise"
  check_licence "$kind-cancelled"
  exit_code "$kind-cancelled" 1
  unchanged "$kind-cancelled" "the cancelled installer"

  # Through the pages in the other language, for this kind, with "Run".
  choose=()
  [[ $kind == current ]] || choose=("choose=${all[$language]}")
  walk "$kind-installed" 'C:\ci\setup.exe' "$language" next next "${choose[@]}" next next next
  check_texts "$kind-installed" "$language" "$(expected_pages "$language")
$folder
$(expected_finish "$language")"
  check_licence "$kind-installed"
  exit_code "$kind-installed" 0
  "$wine" 'C:\ci\close-window.exe' --started "$caption" >"$scratch/run" 2>&1 \
    || { cat "$scratch/run"; fail "$kind: \"Run\" on the finish page did not start the program, or it did not end with exit code 0"; }
  tr -d '\r' <"$scratch/run" | tee "$scratch/run.txt"
  grep -qxF "program: $folder\\merge-demo.exe" "$scratch/run.txt" || fail "$kind: \"Run\" started another program"
  setup=$(sed -n 's/^process: //p' "$scratch/$kind-installed.pages")
  ! grep -qx "parent process: $setup" "$scratch/run.txt" || fail "$kind: the installer started the program itself, with its own rights"
  "$wineserver" -w
  check_installed "$kind-installed" "$language_id"
  walk "$kind-uninstalled" "$folder\\uninstall.exe" - next next
  "$wineserver" -w
  check_texts "$kind-uninstalled" "$language" "$(expected_uninstall "$language")"
  grep -qF "| $folder" "$scratch/$kind-uninstalled.pages" || fail "$kind-uninstalled: the page does not show $folder"
  exit_code "$kind-uninstalled" 0
  unchanged "$kind-uninstalled" "the uninstaller"
  echo "install-and-remove: $kind: installed and uninstalled through the pages in $language, with \"Run\""

  # Silently, and the program from the shortcut. While its window is up,
  # the X display must show it too.
  "$wine" 'C:\ci\setup.exe' "${silent[@]}" || fail "$kind: the installer ${silent[*]} failed (exit code $?)"
  "$wineserver" -w
  # A silent installation speaks the system's language: English here.
  check_installed "$kind-silent" 1033
  "$wine" 'C:\ci\close-window.exe' "$shortcut" "$caption" 'C:\ci\go' >"$scratch/run" 2>&1 &
  runner=$!
  for _ in $(seq 600); do
    grep -q '^window ' "$scratch/run" && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
  done
  xwininfo -root -tree | grep -F "\"$caption\"" \
    || { touch "$drive_c/ci/go"; wait "$runner" || true; cat "$scratch/run"; fail "the X display shows no window \"$caption\""; }
  touch "$drive_c/ci/go"
  wait "$runner" || { cat "$scratch/run"; fail "$kind: the program did not show its window and end with exit code 0"; }
  tr -d '\r' <"$scratch/run" | tee "$scratch/run.txt"
  grep -qxF "shortcut program: $folder\\merge-demo.exe" "$scratch/run.txt" || fail "$kind: the shortcut does not start the program"
  grep -qxF "shortcut icon: $folder\\merge-demo.exe" "$scratch/run.txt" || fail "$kind: the shortcut's icon is not the program's"
  rm "$drive_c/ci/go"
  "$wineserver" -w
  "$wine" "$folder\\uninstall.exe" /S || fail "$kind: the uninstaller failed (exit code $?)"
  "$wineserver" -w
  unchanged "$kind-silent-uninstalled" "the silent uninstaller"
  echo "install-and-remove: $kind: installed silently (${silent[*]}), started from the shortcut, uninstalled silently; $((SECONDS - start)) s for this kind"
done
