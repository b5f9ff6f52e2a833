#!/usr/bin/env bash
# round-trip.sh BUILD_DIR
# The installer's round trip under Wine, in a throwaway prefix and display of
# its own (BUILD/installer/wine): the distribution folder is staged from the
# build (cmake --install) and packaged as make dist does; the setup program
# installs silently; the files, the Start menu shortcut and the uninstall
# entry are checked; the installed program restores the defaults once
# (-default, exit 0); the uninstaller runs silently; nothing of ours is left.
# Prints how long the install, the run and the uninstall took.
set -euo pipefail
build=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
state="$build/installer"
say() { echo "installer: $*"; }
fail() {
  echo "installer: FAILED: $*" >&2
  exit 1
}

rm -rf "$state"
mkdir -p "$state"
version=$(tr -d '\n' <"$build/version.txt")
"${CMAKE_COMMAND:-cmake}" --install "$build" --prefix "$state/stage/Tunara" >/dev/null
bash "$repo/scripts/package" "$state/stage/Tunara" "$state/out" "$version"
setup="$state/out/Tunara-$version-setup.exe"
[ -f "$state/out/Tunara-$version.zip" ] || fail "no zip"

bash "$repo/scripts/wine-env" start "$state" >/dev/null
trap 'bash "$repo/scripts/wine-env" stop "$state" >/dev/null 2>&1 || true' EXIT
# shellcheck source=/dev/null
source "$repo/scripts/wine-common.sh" "$state"
DISPLAY=":$(tr -d '\n' <"$wine_state/display")"
export DISPLAY

# A Windows path of the prefix as a Unix path.
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# The 32-bit view of the registry, where a 32-bit installer's entries live.
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tunara'
reg_value() { wine reg query "$key" /v "$1" /reg:32 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

program_files=$(wine cmd /c 'echo %ProgramFiles(x86)%' 2>/dev/null | tr -d '\r')
[ "$program_files" = '%ProgramFiles(x86)%' ] && program_files=$(wine cmd /c 'echo %ProgramFiles%' 2>/dev/null | tr -d '\r')
install_dir=$(unix_path "$program_files\\Tunara")
shortcut=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vexa SSD Brisko.lnk')

start=$(date +%s.%N)
wine "$setup" /S </dev/null >"$state/setup.log" 2>&1 || fail "the setup program failed"
installed=$(date +%s.%N)

[ -d "$install_dir" ] || fail "nothing in $program_files\\Tunara"
differences=$(diff -rq "$state/stage/Tunara" "$install_dir" | grep -v "Only in $install_dir: Uninstall.exe" || true)
[ -z "$differences" ] || fail "installed files differ from the distribution: $differences"
[ -f "$install_dir/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$shortcut" ] || fail "no Start menu shortcut"
say "installed $(find "$install_dir" -type f | wc -l) files into $program_files\\Tunara, with the shortcut"

[ "$(reg_value DisplayName)" = "Vexa SSD Brisko" ] || fail "uninstall entry: DisplayName is '$(reg_value DisplayName)'"
[ "$(reg_value DisplayVersion)" = "$version" ] || fail "uninstall entry: DisplayVersion is '$(reg_value DisplayVersion)'"
[ "$(reg_value Publisher)" = "Tunara" ] || fail "uninstall entry: Publisher is '$(reg_value Publisher)'"
size=$(reg_value EstimatedSize)
[ -n "$size" ] && [ $((size)) -ge $(($(du -sk "$state/stage/Tunara" | cut -f1))) ] ||
  fail "uninstall entry: EstimatedSize is '$size'"
uninstall=$(reg_value UninstallString)
case "$uninstall" in
  \"*Tunara\\Uninstall.exe\") ;;
  *) fail "uninstall entry: UninstallString is '$uninstall'" ;;
esac
say "uninstall entry: Vexa SSD Brisko $version by Tunara, $((size)) KiB, $uninstall"

status=0
wine "$install_dir/Tunara.exe" -default </dev/null >"$state/default.log" 2>&1 || status=$?
[ $status -eq 0 ] || fail "Tunara.exe -default exited with $status"
ran=$(date +%s.%N)

# The uninstaller copies itself to the temporary folder and runs from there,
# so the first process ends at once: wait for its work to be done.
wine "$install_dir/Uninstall.exe" /S </dev/null >"$state/uninstall.log" 2>&1 || fail "the uninstaller failed"
for _ in $(seq 600); do
  [ ! -e "$install_dir" ] && [ -z "$(reg_value DisplayName)" ] && [ ! -e "$shortcut" ] && break
  sleep 0.1
done
uninstalled=$(date +%s.%N)
[ ! -e "$install_dir" ] || fail "left behind: $(find "$install_dir" | head -5 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ -z "$(reg_value DisplayName)" ] || fail "the uninstall entry is left"
say "uninstalled: no file, folder, shortcut or entry of ours left"
awk -v a="$start" -v b="$installed" -v c="$ran" -v d="$uninstalled" \
  'BEGIN { printf "installer: install %.1f s, -default %.1f s, uninstall %.1f s\n", b - a, c - b, d - c }'
