#!/usr/bin/env bash
# e2e.sh BUILD_DIR start|stop|all|SCENARIO
# The end-to-end tier: the installed Tunara.exe under Wine on an Xvfb
# display of its own, driven with real X input (xdotool), judged from
# screenshots. `start` installs the program into BUILD_DIR/e2e/Tunara
# (`cmake --install`, what `make dist` ships), makes a throwaway Wine prefix
# and display there and composes the reference looks; `stop` ends them.
# ctest runs each scenario as its own entry between the two (e2e.*); `all`
# runs start, every scenario and stop in one go. A scenario Wine cannot
# support exits with 77 (skipped) and says why.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/e2e/lib.sh"
[ $# -eq 2 ] || { echo "usage: e2e.sh BUILD_DIR start|stop|all|SCENARIO" >&2; exit 2; }
e2e_init "$1"
action=$2

SCENARIOS=(start_look optimized_look tabs drag close_button second_start alt_f4 system_page environment_page
           browser_cache secure_erase_guide state_report auto_optimize default_silent)

# Checks of $shot; each tells what it saw in $seen.

# note WHAT WANT: adds "WHAT $got" to $seen, with the measures behind it
# when $got is not WANT; false then.
note() {
  seen+="$1 $got, "
  [ "$got" = "$2" ] && return 0
  seen+="(not $2: $measures), "
  return 1
}

# first_strip_with CHECKED_LEFT LOOK: the first strip with the tab at
# CHECKED_LEFT checked and the others not, the Next arrow, and the panel in
# LOOK (frame-0, frame-39, or page, whose inner frame must then be drawn
# where the pages go).
first_strip_with() {
  local left want got ok=0
  for left in "${TAB_LEFTS[@]}"; do
    want=unchecked
    [ "$left" != "$1" ] || want=checked
    tab_state "$left"
    note "tab at $left" $want || ok=1
  done
  # The Last arrow's place is under the Browser Cache tab here.
  arrow_state $NEXT_X
  note Next shown || ok=1
  panel_is "$2" || ok=1
  return $ok
}

panel_is() {
  local got
  panel_look
  seen+="panel $got ($measures)"
  [ "$1" = page ] || { [ "$got" = "$1" ]; return; }
  # A settings page draws its rows over the frame: its place is the pages'
  # look when that is far nearer than any animation frame.
  nearer_than_frames "$ANIMATION" frame-0 frame-39 || return 1
  nearer_than_frames "$PAGE_FRAME" frame-0
}

# nearer_than_frames GEOMETRY FRAME...: the region of $shot differs from the
# pages' look in at most two thirds as many pixels as from each FRAME.
nearer_than_frames() {
  local geometry=$1 page frame count
  shift
  page=$(differing_pixels "$shot" "$refs/page.png" "$geometry")
  seen+=", $geometry: page $page"
  [[ $page =~ ^[0-9]+$ ]] || return 1
  for frame in "$@"; do
    count=$(differing_pixels "$shot" "$refs/$frame.png" "$geometry")
    seen+=" $frame $count"
    [[ $count =~ ^[0-9]+$ ]] && [ $((page * 3)) -le $((count * 2)) ] || return 1
  done
}

# second_strip: its one tab checked and, unlike Auto Optimization at the
# same place in $auto_shot, with its own caption; the first strip's other
# tabs and the Next arrow gone, the Last arrow shown, the pages' look.
second_strip() {
  local got ok=0 left
  tab_state 10
  note "tab at 10" checked || ok=1
  got=$(differing_pixels "$shot" "$auto_shot" "$(tab_region 10)")
  seen+="$got pixels differ from Auto Optimization's tab, "
  [[ $got =~ ^[0-9]+$ ]] && [ "$got" -ge 100 ] || ok=1
  for left in 330 490; do
    tab_state $left
    note "tab at $left" absent || ok=1
  done
  arrow_state $NEXT_X
  note Next absent || ok=1
  arrow_state $LAST_X
  note Last shown || ok=1
  panel_is page || ok=1
  return $ok
}

# The start: the program shown alone, the pointer off it, its start look
# checked and saved as SHOT.
start_shown() {
  start_program main
  wait_for_window main 60
  park_pointer
  until_look "$1" 10 first_strip_with 10 "${2:-frame-0}"
}

tab_x() { echo $(($1 + 80)); }
TAB_Y=72
ARROW_Y=$((ARROW_TOP + 12))

close_with_button() {
  click_at $CLOSE_X $CLOSE_Y
  expect_exit main 30 "the close button"
}


# --- message dialogs -------------------------------------------------------------

# wait_for_dialog SECONDS: sets $dialog to the shown message dialog and
# dialog_x, dialog_y to its place on the screen.
wait_for_dialog() {
  local deadline=$((SECONDS + $1)) X Y WIDTH HEIGHT SCREEN WINDOW
  until dialog=$(shown_dialog); [ -n "$dialog" ]; do
    [ $SECONDS -lt "$deadline" ] || fail "no message dialog was shown within $1 s"
    sleep 0.1
  done
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  dialog_x=$X dialog_y=$Y
}

# dialog_gone SECONDS: the message dialog is no longer shown.
dialog_gone() {
  local deadline=$((SECONDS + $1))
  while xdotool search --onlyvisible --class tunara.exe 2>/dev/null | grep -qx "$dialog"; do
    [ $SECONDS -lt "$deadline" ] || fail "the message dialog still shows after $1 s"
    sleep 0.1
  done
}

# grab_dialog FILE: the dialog's rectangle out of the screen.
grab_dialog() {
  sleep 0.5
  grab_screen "$1" -crop "${DIALOG_W}x${DIALOG_H}+${dialog_x}+${dialog_y}" +repage
  say "$(basename "$1"): the dialog at $dialog_x,$dialog_y"
}

# click_dialog_button X: a click on the waited-for dialog's button whose
# middle is at X, and the dialog gone.
click_dialog_button() {
  xdotool mousemove $((dialog_x + $1)) $((dialog_y + DIALOG_BUTTON_Y))
  sleep 0.1
  xdotool click 1
  sleep 0.1
  park_pointer
  dialog_gone 10
}

# --- seeds in the prefix -----------------------------------------------------------

SHELL_FOLDERS='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
FIREFOX_ENTRY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mozilla Firefox'

# wine_folder VARIABLE: the Unix path of a folder the prefix's Windows names
# by an environment variable (APPDATA, LOCALAPPDATA).
wine_folder() {
  local windows_path
  windows_path=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r\n')
  winepath -u "$windows_path" 2>/dev/null | tr -d '\n'
}

# Firefox's own lines around the cache preference, which must come through
# byte for byte.
PREFS_BEFORE=$'# Mozilla User Preferences\r\n\r\nuser_pref("browser.startup.page", 3);\r\n'
PREFS_AFTER=$'user_pref("x.y", "z");\r\n'
# cache_line ESCAPED_FOLDER: the preference line without its CR LF (a
# command substitution would drop the LF).
cache_line() { printf 'user_pref("browser.cache.disk.parent_directory", "%s");' "$1"; }

unseed_browsers() {
  wine reg delete "$FIREFOX_ENTRY" /f >/dev/null 2>&1 || true
  [ -z "${firefox_roaming:-}" ] || rm -rf "$firefox_roaming"
}

# --- scenarios ----------------------------------------------------------------

scenario_start_look() {
  start_program main
  wait_for_window main 60
  read_geometry
  local screen_w screen_h
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  [ "${win_w}x${win_h}" = "${WINDOW_W}x${WINDOW_H}" ] || fail "the window is ${win_w}x${win_h}, not ${WINDOW_W}x${WINDOW_H}"
  local centre_x=$(((screen_w - WINDOW_W) / 2)) centre_y=$(((screen_h - WINDOW_H) / 2))
  [ "$win_x,$win_y" = "$centre_x,$centre_y" ] ||
    fail "the window is at $win_x,$win_y, not centred at $centre_x,$centre_y on the ${screen_w}x${screen_h} screen"
  say "the window is ${win_w}x${win_h}, centred at $win_x,$win_y"
  park_pointer
  until_look "$state/start_look.png" 10 first_strip_with 10 frame-0
  close_with_button
}

# The marker beside Tunara.exe says the machine stays optimized: the panel
# shows the animation's last frame, at the start and on coming back to it.
scenario_optimized_look() {
  touch "$install_dir/Z2E.flag"
  start_shown "$state/optimized_look.png" frame-39
  click_at "$(tab_x 170)" $TAB_Y
  until_look "$state/optimized_look-browser-cache.png" 10 first_strip_with 170 page
  click_at "$(tab_x 10)" $TAB_Y
  until_look "$state/optimized_look-again.png" 10 first_strip_with 10 frame-39
  close_with_button
}

scenario_tabs() {
  start_shown "$state/tabs-0-start.png"
  auto_shot="$state/tabs-0-start.png"
  click_at "$(tab_x 170)" $TAB_Y
  until_look "$state/tabs-1-browser-cache.png" 10 first_strip_with 170 page
  click_at "$(tab_x 330)" $TAB_Y
  until_look "$state/tabs-2-environment.png" 10 first_strip_with 330 page
  click_at "$(tab_x 490)" $TAB_Y
  until_look "$state/tabs-3-system.png" 10 first_strip_with 490 page
  click_at $((NEXT_X + 12)) $ARROW_Y
  until_look "$state/tabs-4-performance-tools.png" 10 second_strip
  # Back on the first strip the tab chosen before Next is checked again.
  click_at $((LAST_X + 12)) $ARROW_Y
  until_look "$state/tabs-5-first-strip-again.png" 10 first_strip_with 490 page
  click_at "$(tab_x 10)" $TAB_Y
  until_look "$state/tabs-6-auto-optimization.png" 10 first_strip_with 10 frame-0
  close_with_button
}

# A left-button drag on the top bar, which is drawn (a press on a pixel of
# alpha 0 would pass through), moves the window with the pointer.
scenario_drag() {
  start_shown "$state/drag-0-start.png"
  read_geometry
  local from_x=$win_x from_y=$win_y dx=120 dy=80 step
  local press_x=$((win_x + 300)) press_y=$((win_y + 25))
  grab_screen "$state/drag-1-screen-before.png"
  xdotool mousemove $press_x $press_y
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((press_x + dx * step / 8)) $((press_y + dy * step / 8))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  local deadline=$((SECONDS + 10))
  while read_geometry; [ "$win_x,$win_y" != "$((from_x + dx)),$((from_y + dy))" ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "after a drag by $dx,$dy from $from_x,$from_y the window is at $win_x,$win_y, not $((from_x + dx)),$((from_y + dy))"
    sleep 0.1
  done
  [ "${win_w}x${win_h}" = "${WINDOW_W}x${WINDOW_H}" ] || fail "the drag changed the window's size to ${win_w}x${win_h}"
  say "the drag by $dx,$dy moved the window from $from_x,$from_y to $win_x,$win_y"
  park_pointer
  # Moved as it was: the same look at the new place.
  until_look "$state/drag-2-moved.png" 10 first_strip_with 10 frame-0
  grab_screen "$state/drag-3-screen-after.png"
  close_with_button
}

scenario_close_button() {
  start_shown "$state/close_button.png"
  close_with_button
  [ -z "$(visible_windows)" ] || fail "a window '$CAPTION' still shows after the program ended"
}

# The second start finds the first one's mutex and ends at once with 0,
# never showing a window; the first runs on with its window.
scenario_second_start() {
  start_shown "$state/second_start-0-first.png"
  local first=$window most=1 count started=$EPOCHREALTIME
  start_program second
  local deadline=$((SECONDS + 30))
  while ! wait_for_exit second 0; do
    count=$(visible_windows | grep -c . || true)
    [ "$count" -le "$most" ] || most=$count
    [ $SECONDS -lt $deadline ] || fail "the second start still runs after 30 s"
    sleep 0.1
  done
  [ "$(exit_code second)" = 0 ] || fail "the second start ended with exit code $(exit_code second)"
  say "the second start ended with exit code 0 after $(awk "BEGIN { printf \"%.1f\", $EPOCHREALTIME - $started }") s"
  [ "$most" -eq 1 ] || fail "$most windows '$CAPTION' showed at once while the second start ran"
  running main || fail "the first Tunara.exe ended (exit code $(exit_code main)) when the second started"
  [ "$(visible_windows)" = "$first" ] || fail "the first window is no longer the one shown: '$(visible_windows | tr '\n' ' ')'"
  until_look "$state/second_start-1-first-runs-on.png" 10 first_strip_with 10 frame-0
  close_with_button
}

# Alt+F4 reaches the window only with the keyboard focus. Without a window
# manager nobody activates windows, so the X focus is set directly; Ctrl+Tab,
# which the window answers by checking the next tab, proves that keys arrive
# before Alt+F4 is judged.
scenario_alt_f4() {
  start_shown "$state/alt_f4-0-start.png"
  if ! timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null; then
    skip "the X keyboard focus could not be put on the window (no window manager runs under Xvfb)"
  fi
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null || true)
  [ "$focus" = "$window" ] || skip "the X keyboard focus is on '$focus', not on the window $window"
  xdotool key ctrl+Tab
  if ! look_within "$state/alt_f4-1-ctrl-tab.png" 5 first_strip_with 170 page; then
    skip "keys do not reach the window under Wine here: Ctrl+Tab changed nothing ($seen)"
  fi
  say "keys reach the window: Ctrl+Tab checked Browser Cache"
  xdotool key alt+F4
  expect_exit main 30 "Alt+F4"
}

# --- the settings pages ----------------------------------------------------------

MEMORY_KEY='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management'
FILE_SYSTEM_KEY='HKLM\SYSTEM\CurrentControlSet\Control\FileSystem'
RELIABILITY_KEY='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Reliability'
ENVIRONMENT_KEY='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
# Window coordinates of the System page's controls: its content panel
# stands at (17, 194); the switches' and Default arrows' middles.
PAGE_FILES_SWITCH=(108 376)
PAGE_FILES_DEFAULT=(183 342)
TIMESTAMP_SWITCH=(108 520)
TIMESTAMP_DEFAULT=(183 486)
# The Environment page's Default arrow of its Temp row.
TEMP_DEFAULT=(69 269)
APPLY=(684 594)

# apply_page NAME: Apply, OK to the question, Cancel to the restart.
apply_page() {
  click_at "${APPLY[@]}"
  answer_dialog ok "$state/$1-question.png"
  answer_dialog cancel "$state/$1-restart-question.png"
}

# The page shown and settled, saved as SHOT for people to look at.
page_shown() {
  click_at "$(tab_x "$1")" $TAB_Y
  until_look "$2" 10 first_strip_with "$1" page
}

# Off the defaults: a page file on C: only, last-access updates on, the
# time stamp written. The Page Files and Timestamp switches go to
# "Optimized" and are applied, then their Default arrows put Windows'
# values back. Hibernation (no PowerCfg in Wine) and the search index (no
# directory links, no Windows Search) are covered by the native tests.
scenario_system_page() {
  wine reg add "$MEMORY_KEY" /v PagingFiles /t REG_MULTI_SZ /d 'C:\pagefile.sys 0 0' /f >/dev/null
  wine reg add "$FILE_SYSTEM_KEY" /v NtfsDisableLastAccessUpdate /t REG_DWORD /d 0 /f >/dev/null
  local view
  for view in /reg:32 /reg:64; do
    wine reg add "$RELIABILITY_KEY" /v TimeStampInterval /t REG_DWORD /d 1 /f $view >/dev/null
  done
  say "the Hibernate and Search Index rows are left to the native tests: Wine has no PowerCfg and no directory links"
  start_shown "$state/system_page-0-start.png"
  page_shown 490 "$state/system_page-1-shown.png"

  click_at "${PAGE_FILES_SWITCH[@]}"
  click_at "${TIMESTAMP_SWITCH[@]}"
  grab_window "$state/system_page-2-switched.png"
  apply_page system_page-3-optimize
  grab_window "$state/system_page-4-optimized.png"
  expect_reg "$MEMORY_KEY" PagingFiles '' REG_MULTI_SZ
  expect_reg "$FILE_SYSTEM_KEY" NtfsDisableLastAccessUpdate '' 'REG_DWORD 0x1'
  for view in /reg:32 /reg:64; do
    expect_reg "$RELIABILITY_KEY" TimeStampInterval $view 'REG_DWORD 0x0'
  done

  click_at "${PAGE_FILES_DEFAULT[@]}"
  click_at "${TIMESTAMP_DEFAULT[@]}"
  grab_window "$state/system_page-5-defaults.png"
  apply_page system_page-6-default
  grab_window "$state/system_page-7-applied.png"
  expect_reg "$MEMORY_KEY" PagingFiles '' 'REG_MULTI_SZ ?:\pagefile.sys'
  expect_reg "$FILE_SYSTEM_KEY" NtfsDisableLastAccessUpdate '' 'REG_DWORD 0x1'
  for view in /reg:32 /reg:64; do
    expect_reg "$RELIABILITY_KEY" TimeStampInterval $view 'REG_DWORD 0x1'
  done
  close_with_button
}

# TEMP off the default and stored as plain text: the Temp row's Default
# arrow and Apply write Windows' value back, unexpanded, as REG_EXPAND_SZ;
# TMP stays as it is.
scenario_environment_page() {
  wine reg add "$ENVIRONMENT_KEY" /v TEMP /t REG_SZ /d 'C:\Scratch' /f >/dev/null
  wine reg add "$ENVIRONMENT_KEY" /v TMP /t REG_EXPAND_SZ /d '%SystemRoot%\TEMP' /f >/dev/null
  start_shown "$state/environment_page-0-start.png"
  page_shown 330 "$state/environment_page-1-shown.png"
  click_at "${TEMP_DEFAULT[@]}"
  grab_window "$state/environment_page-2-default.png"
  apply_page environment_page-3
  grab_window "$state/environment_page-4-applied.png"
  expect_reg "$ENVIRONMENT_KEY" TEMP '' 'REG_EXPAND_SZ %SystemRoot%\TEMP'
  expect_reg "$ENVIRONMENT_KEY" TMP '' 'REG_EXPAND_SZ %SystemRoot%\TEMP'
  close_with_button
}

# A seeded Internet Explorer cache value and a seeded Firefox profile, both
# moved off their defaults, put back through the real window: the Default
# arrows of both rows, Apply, the question and the closing notice; then the
# registry and the preference file hold the defaults, and the rest of the
# preference file is untouched.
scenario_browser_cache() {
  local roaming local_appdata default_cache prefs
  roaming=$(wine_folder APPDATA)
  local_appdata=$(wine_folder LOCALAPPDATA)
  [ -n "$roaming" ] && [ -n "$local_appdata" ] || fail "the prefix tells no application-data folders"
  firefox_roaming="$roaming/Mozilla/Firefox"
  trap 'end_started_runs; unseed_browsers' EXIT
  wine reg add "$SHELL_FOLDERS" /v Cache /t REG_SZ /d 'C:\IECache\Temporary Internet Files' /f >/dev/null 2>&1
  wine reg add "$FIREFOX_ENTRY" /v DisplayName /t REG_SZ /d 'Mozilla Firefox 25.0.1 (x86 en-US)' /f >/dev/null 2>&1
  mkdir -p "$firefox_roaming/Profiles/abc.default"
  printf '[Profile0]\r\nPath=Profiles/abc.default\r\n' >"$firefox_roaming/profiles.ini"
  prefs="$firefox_roaming/Profiles/abc.default/prefs.js"
  printf '%s%s\r\n%s' "$PREFS_BEFORE" "$(cache_line 'D:\\OldCache')" "$PREFS_AFTER" >"$prefs"
  say "seeded: $(reg_value "$SHELL_FOLDERS" Cache); $(grep -a parent_directory "$prefs" | tr -d '\r')"

  start_shown "$state/browser_cache-0-start.png"
  click_at "$(tab_x 170)" $TAB_Y
  until_look "$state/browser_cache-1-page.png" 10 first_strip_with 170 page
  # The Default arrows of the Internet Explorer row and of the Firefox row
  # (the second row: Chrome is not installed).
  click_at 69 269
  click_at 69 375
  grab_window "$state/browser_cache-2-defaults-proposed.png"
  click_at 684 594
  wait_for_dialog 20
  grab_dialog "$state/browser_cache-3-question.png"
  click_dialog_button $DIALOG_OK_X
  wait_for_dialog 60
  grab_dialog "$state/browser_cache-4-modify-complete.png"
  click_dialog_button $DIALOG_NOTICE_OK_X
  grab_window "$state/browser_cache-5-restored.png"

  local got want
  got=$(reg_value "$SHELL_FOLDERS" Cache)
  want='REG_EXPAND_SZ %USERPROFILE%\AppData\Local\Microsoft\Windows\Temporary Internet Files'
  [ "$got" = "$want" ] || fail "the Internet Explorer cache value is '$got', not '$want'"
  say "Internet Explorer: $got"
  default_cache=$(wine cmd /c echo '%LOCALAPPDATA%\Mozilla\Firefox\Profiles\abc.default' 2>/dev/null | tr -d '\r\n')
  printf '%s%s\r\n%s' "$PREFS_BEFORE" "$(cache_line "${default_cache//\\/\\\\}")" "$PREFS_AFTER" >"$state/prefs-want.js"
  cmp -s "$prefs" "$state/prefs-want.js" ||
    fail "prefs.js holds '$(tr '\r\n' '~|' <"$prefs")', not '$(tr '\r\n' '~|' <"$state/prefs-want.js")'"
  say "Firefox: $(grep -a parent_directory "$prefs" | tr -d '\r'), every other byte as before"
  close_with_button
}

# The Performance Tools page and its Secure Erase guide dialog: its picture
# where the dialog puts it, then OK (the link, which would start a browser,
# is left alone).
scenario_secure_erase_guide() {
  start_shown "$state/secure_erase_guide-0-start.png"
  click_at $((NEXT_X + 12)) $ARROW_Y
  auto_shot="$state/secure_erase_guide-0-start.png"
  until_look "$state/secure_erase_guide-1-performance-tools.png" 10 second_strip
  # Secure Erase's Proceed button.
  click_at 624 402
  wait_for_dialog 20
  grab_dialog "$state/secure_erase_guide-2-dialog.png"
  local skin="$install_dir/resource"
  "$IM_CONVERT" "$skin/popup/S.png" -crop "${DIALOG_W}x${DIALOG_H}+1+0" +repage \
    "$skin/icons/secure_pic01.png" -geometry +14+47 -composite -background black -flatten "png:$refs/guide.png"
  "$IM_CONVERT" "$skin/popup/S.png" -crop "${DIALOG_W}x${DIALOG_H}+1+0" +repage \
    -background black -flatten "png:$refs/popup.png"
  nearest_look "$state/secure_erase_guide-2-dialog.png" 96x96+14+47 guide popup
  [ "$nearest" = guide ] || fail "the guide's picture is not where the dialog puts it ($measures)"
  say "the picture shows ($measures)"
  click_dialog_button $DIALOG_NOTICE_OK_X
  running main || fail "Tunara.exe ended with the dialog"
  close_with_button
}

# --- the state report --------------------------------------------------------------

# The report into a folder whose name holds "-default": exit 0, no restore
# (TEMP stays off its default), and the lines of what the prefix holds.
scenario_state_report() {
  wine reg add "$MEMORY_KEY" /v PagingFiles /t REG_MULTI_SZ /d '?:\pagefile.sys' /f >/dev/null
  wine reg add "$ENVIRONMENT_KEY" /v TEMP /t REG_EXPAND_SZ /d 'C:\Scratch' /f >/dev/null
  local folder report status=0
  folder=$(winepath -u 'C:\my -default files' 2>/dev/null)
  mkdir -p "$folder"
  report="$folder/state.txt"
  rm -f "$report"
  mkdir -p "$runs"
  wine "$program" -report 'C:\my -default files\state.txt' </dev/null >"$runs/state_report.log" 2>&1 || status=$?
  [ $status -eq 0 ] || fail "Tunara.exe -report ended with exit code $status"
  [ -f "$report" ] || fail "no report was written"
  cp "$report" "$state/state_report.txt"
  say "the report ($(grep -c . "$report") lines, also in $state/state_report.txt):"
  tr -d '\r' <"$report" | sed 's/^/  /'
  local line
  for line in 'Page files: automatic (Windows default): ?:\pagefile.sys' 'TEMP: C:\Scratch' \
              'Chrome cache: not installed'; do
    tr -d '\r' <"$report" | grep -qxF "$line" || fail "the report lacks the line '$line'"
  done
  expect_reg "$ENVIRONMENT_KEY" TEMP '' 'REG_EXPAND_SZ C:\Scratch'
  wine reg add "$ENVIRONMENT_KEY" /v TEMP /t REG_EXPAND_SZ /d '%SystemRoot%\TEMP' /f >/dev/null
}

# --- Auto Optimization -------------------------------------------------------------

# The Auto Optimization page's buttons and the summary, in window
# coordinates of their own windows.
OPTIMIZE_X=664
DEFAULT_X=528
PAGE_BUTTON_Y=594
SUMMARY_SIZE=546x590
SUMMARY_CLOSE_X=461
SUMMARY_CLOSE_Y=558

# A prefix whose one data drive is a scratch folder at d:. Wine reports its
# z: (the host's root) as a fixed drive, which would be a candidate too: it
# goes, and the program is reached through p:, a network drive, which is
# none. The server restarts so that its mount manager sees the drives anew.
use_scratch_data_drive() {
  local dos="$WINEPREFIX/dosdevices"
  stop_wineserver
  mkdir -p "$state/data-drive"
  [ ! -L "$dos/z:" ] || mv "$dos/z:" "$state/z-drive-link"
  ln -sfn "$state/data-drive" "$dos/d:"
  ln -sfn "$install_dir" "$dos/p:"
  wine reg add 'HKLM\Software\Wine\Drives' /v p: /d network /f </dev/null >/dev/null 2>&1
  program='p:\Tunara.exe'
  prefix_changed=1
  # Wine's mount manager takes the drives in a moment after its server
  # starts, and may still count p: as fixed: it stands on the same file
  # system as d:, so the tie on free space goes to the earlier letter. The
  # program's own report names the drive Auto Optimization will choose.
  local deadline=$((SECONDS + 30)) report
  report=$(winepath -u 'C:\drives.txt' 2>/dev/null)
  until wine "$program" -report 'C:\drives.txt' </dev/null >/dev/null 2>&1 &&
    tr -d '\r' <"$report" | grep -q '^Auto Optimization target: D: '; do
    [ $SECONDS -lt $deadline ] || fail "Wine does not show the scratch folder as the data drive d: ($(grep -a 'Data drives' "$report" 2>/dev/null))"
    sleep 0.5
  done
  say "the scratch folder is the data drive d:"
}

# Ends the prefix's server and waits until it is gone, so that the next Wine
# program starts a new one that reads the drives afresh.
stop_wineserver() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# The prefix as the other scenarios know it.
restore_prefix() {
  [ -n "${prefix_changed:-}" ] || return 0
  local dos="$WINEPREFIX/dosdevices"
  wine reg delete 'HKLM\Software\Wine\Drives' /v p: /f </dev/null >/dev/null 2>&1 || true
  stop_wineserver
  rm -f "$dos/d:" "$dos/p:"
  [ ! -L "$state/z-drive-link" ] || mv "$state/z-drive-link" "$dos/z:"
  prefix_changed=
}

# The pages' values as Windows installs them, and off them.
seed_windows_defaults() {
  local view
  wine reg add "$MEMORY_KEY" /v PagingFiles /t REG_MULTI_SZ /d '?:\pagefile.sys' /f >/dev/null
  for view in /reg:32 /reg:64; do
    wine reg add "$RELIABILITY_KEY" /v TimeStampInterval /t REG_DWORD /d 1 /f $view >/dev/null
  done
  wine reg add "$SHELL_FOLDERS" /v Cache /t REG_EXPAND_SZ /d "$IE_DEFAULT_CACHE" /f >/dev/null
  wine reg add "$ENVIRONMENT_KEY" /v TEMP /t REG_EXPAND_SZ /d '%SystemRoot%\TEMP' /f >/dev/null
}
seed_off_defaults() {
  local view
  wine reg add "$MEMORY_KEY" /v PagingFiles /t REG_MULTI_SZ /d 'C:\pagefile.sys 0 0' /f >/dev/null
  for view in /reg:32 /reg:64; do
    wine reg add "$RELIABILITY_KEY" /v TimeStampInterval /t REG_DWORD /d 0 /f $view >/dev/null
  done
  wine reg add "$SHELL_FOLDERS" /v Cache /t REG_SZ /d 'C:\IECache\Temporary Internet Files' /f >/dev/null
  wine reg add "$ENVIRONMENT_KEY" /v TEMP /t REG_SZ /d 'C:\Scratch' /f >/dev/null
}
expect_windows_defaults() {
  local view
  expect_reg "$MEMORY_KEY" PagingFiles '' 'REG_MULTI_SZ ?:\pagefile.sys'
  for view in /reg:32 /reg:64; do
    expect_reg "$RELIABILITY_KEY" TimeStampInterval $view 'REG_DWORD 0x1'
  done
  expect_reg "$SHELL_FOLDERS" Cache '' "REG_EXPAND_SZ $IE_DEFAULT_CACHE"
  expect_reg "$ENVIRONMENT_KEY" TEMP '' 'REG_EXPAND_SZ %SystemRoot%\TEMP'
}
IE_DEFAULT_CACHE='%USERPROFILE%\AppData\Local\Microsoft\Windows\Temporary Internet Files'

# Optimize on a machine with one data drive and no RAM disk: the RAM-disk
# question, the apply question, the animation, the summary, the restart
# question; the marker then keeps the last frame over a restart of the
# program, and Default (its question and the restart question) clears it.
# The pages' values go onto d: and off, and back with Default (Hibernate
# and Search Index need PowerCfg and directory links, which Wine lacks: the
# native tests cover them).
scenario_auto_optimize() {
  seed_windows_defaults
  use_scratch_data_drive
  start_shown "$state/auto_optimize-0-start.png"
  click_at $OPTIMIZE_X $PAGE_BUTTON_Y
  answer_dialog ok "$state/auto_optimize-1-ramdisk-question.png"
  answer_dialog ok "$state/auto_optimize-2-apply-question.png"
  # The animation's 40 frames, then the 2 s pause.
  wait_for_shown $SUMMARY_SIZE 60 "summary"
  sleep 0.5
  grab_screen "$state/auto_optimize-3-summary.png"
  say "auto_optimize-3-summary.png: the summary is up"
  click_in "$shown_id" $SUMMARY_CLOSE_X $SUMMARY_CLOSE_Y
  answer_dialog ok "$state/auto_optimize-4-restart-question.png"
  [ -f "$install_dir/Z2E.flag" ] || fail "no Z2E.flag beside Tunara.exe after the optimization"
  say "Z2E.flag is there"
  expect_reg "$MEMORY_KEY" PagingFiles '' REG_MULTI_SZ
  local view
  for view in /reg:32 /reg:64; do
    expect_reg "$RELIABILITY_KEY" TimeStampInterval $view 'REG_DWORD 0x0'
  done
  local cache
  cache=$(reg_value "$SHELL_FOLDERS" Cache)
  case "$cache" in
    'REG_SZ D:\'*) say "Internet Explorer cache: $cache" ;;
    *) fail "the Internet Explorer cache is '$cache', not on d:" ;;
  esac
  until_look "$state/auto_optimize-5-optimized.png" 10 first_strip_with 10 frame-39
  close_with_button

  start_shown "$state/auto_optimize-6-started-again.png" frame-39
  click_at $DEFAULT_X $PAGE_BUTTON_Y
  answer_dialog ok "$state/auto_optimize-7-default-question.png"
  answer_dialog ok "$state/auto_optimize-8-restart-question.png"
  [ ! -e "$install_dir/Z2E.flag" ] || fail "Z2E.flag is still there after Default"
  say "Z2E.flag is gone"
  expect_windows_defaults
  until_look "$state/auto_optimize-9-defaults.png" 10 first_strip_with 10 frame-0
  close_with_button
}

# Tunara.exe -default on an optimized machine shows nothing, restores every
# page, clears the marker and ends with 0, leaving no log.
scenario_default_silent() {
  seed_off_defaults
  touch "$install_dir/Z2E.flag"
  echo "stale" >"$install_dir/Tunara-default.log"
  start_program silent -default
  local deadline=$((SECONDS + 60))
  while ! wait_for_exit silent 0; do
    [ -z "$(visible_windows)" ] || fail "a window '$CAPTION' showed during the silent run"
    [ -z "$(shown_dialog)" ] || fail "a message dialog showed during the silent run"
    [ $SECONDS -lt $deadline ] || fail "the silent run still runs after 60 s"
    sleep 0.1
  done
  [ "$(exit_code silent)" = 0 ] || fail "the silent run ended with exit code $(exit_code silent) (log: $(cat "$install_dir/Tunara-default.log" 2>/dev/null))"
  [ ! -e "$install_dir/Z2E.flag" ] || fail "Z2E.flag is still there after the silent run"
  [ ! -e "$install_dir/Tunara-default.log" ] || fail "the silent run left Tunara-default.log: $(cat "$install_dir/Tunara-default.log")"
  say "the silent run ended with exit code 0, no window, no marker, no log"
  expect_windows_defaults
}

# --- entry ----------------------------------------------------------------------

run_scenario() {
  if [ ! -s "$wine_state/display" ] || [ ! -f "$program" ]; then
    fail "the tier's environment is not started: run 'tests/e2e/e2e.sh BUILD_DIR start' first"
  fi
  # Whatever happens, nothing of this scenario outlives it.
  trap 'end_started_runs; restore_prefix; rm -f "$install_dir/Z2E.flag" "$install_dir/Tunara-default.log"' EXIT
  say "scenario $1"
  "scenario_$1"
  say "scenario $1 passed"
}

case $action in
  start)
    # A run cut short may have left its server and display behind.
    bash "$repo/scripts/wine-env" stop "$state" >/dev/null 2>&1 || true
    rm -rf "$state"
    mkdir -p "$state"
    "${CMAKE_COMMAND:-cmake}" --install "$build" --prefix "$install_dir" >/dev/null
    [ -f "$program" ] || fail "cmake --install put no Tunara.exe into $install_dir"
    bash "$repo/scripts/wine-env" start "$state"
    make_references
    say "Tunara.exe installed in $install_dir; screenshots will land in $state"
    ;;
  stop)
    bash "$repo/scripts/wine-env" stop "$state"
    ;;
  all)
    started=$SECONDS
    trap 'bash "$0" "$1" stop' EXIT
    bash "$0" "$1" start
    failed=() skipped=()
    for scenario in "${SCENARIOS[@]}"; do
      status=0
      bash "$0" "$1" "$scenario" || status=$?
      case $status in
        0) ;;
        77) skipped+=("$scenario") ;;
        *) failed+=("$scenario") ;;
      esac
    done
    say "${#SCENARIOS[@]} scenarios in $((SECONDS - started)) s; skipped: ${skipped[*]:-none}; failed: ${failed[*]:-none}"
    say "screenshots: $state/*.png"
    [ ${#failed[@]} -eq 0 ]
    ;;
  *)
    [[ " ${SCENARIOS[*]} " == *" $action "* ]] || { echo "e2e.sh: no scenario '$action'" >&2; exit 2; }
    run_scenario "$action"
    ;;
esac
