# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # constants read by e2e.sh; $repo set by it
# Sourced by tests/e2e/e2e.sh: the tier's folder inside the build tree, runs
# of the installed Tunara.exe with their exit codes, its window, real input
# through xdotool, screenshots and their comparison with reference looks
# composed from the shipped skin.
#
# Everything lives in BUILD/e2e: the installed program (Tunara/), the Wine
# prefix and Xvfb display (wine/, made by scripts/wine-env, so nothing is
# shared with the Wine tier's own prefix and display), the reference looks
# (reference/), one exit code, process id and output per run (runs/), and
# the screenshots (*.png) for people to look at.

e2e_init() {
  build=$(realpath -m "$1")
  state="$build/e2e"
  install_dir="$state/Tunara"
  program="$install_dir/Tunara.exe"
  refs="$state/reference"
  runs="$state/runs"
  # shellcheck source=/dev/null
  source "$repo/scripts/wine-common.sh" "$state"
  if [ -s "$wine_state/display" ]; then
    DISPLAY=":$(tr -d '\n' <"$wine_state/display")"
    export DISPLAY
  fi
}

say() { echo "e2e: $*"; }
fail() { echo "e2e: FAILED: $*" >&2; exit 1; }
# ctest's SKIP_RETURN_CODE.
skip() { echo "e2e: SKIPPED: $*"; exit 77; }

# ImageMagick's own tools, whatever else is first on the PATH.
IM_CONVERT=/usr/bin/convert
IM_COMPARE=/usr/bin/compare
# Colour distance under which two pixels count as the same: enough for a
# blend rounded differently from ImageMagick's, far below any change of look.
FUZZ=5%

# The window as the program draws it: its caption, its size.
CAPTION="Vexa SSD Brisko"
WINDOW_W=780
WINDOW_H=620
# Where the window puts things, in window coordinates: the tabs of the
# first strip, the Next and Last arrows, the animation in the Auto
# Optimization panel, the pages' inner frame, the close button's middle.
TAB_TOP=55
TAB_LEFTS=(10 170 330 490)
TAB_SIZE=160x35
ARROW_TOP=66
NEXT_X=654
LAST_X=174
ANIMATION="290x290+245+265"
PAGE_FRAME="734x376+20+192"
CLOSE_X=751
CLOSE_Y=29

# Where the pointer rests between steps, off the window, so that no hover
# look or hint is in a screenshot.
PARK_X=2
PARK_Y=2

# --- runs of the program ---------------------------------------------------

# start_program NAME [ARGS...]: Tunara.exe -debug ARGS in the background.
# Its exit code lands in runs/NAME.rc once it has ended (an ended process
# can linger as a zombie, so kill -0 cannot tell), its process id in
# runs/NAME.pid, everything it and Wine print in runs/NAME.log. The wrapper
# itself writes nowhere else, so it never holds ctest's output open.
start_program() {
  local name=$1
  shift
  mkdir -p "$runs"
  rm -f "$runs/$name.rc" "$runs/$name.pid" "$runs/$name.log"
  (
    wine "$program" -debug "$@" </dev/null &
    echo $! >"$runs/$name.pid"
    status=0
    wait $! || status=$?
    echo $status >"$runs/$name.rc"
  ) </dev/null >>"$runs/$name.log" 2>&1 &
  started_runs+=("$name")
}

# A run has not ended until its exit code is written.
running() { [ ! -f "$runs/$1.rc" ]; }

# wait_for_exit NAME SECONDS: true once the run has ended within SECONDS.
wait_for_exit() {
  local deadline=$((SECONDS + $2))
  while [ ! -f "$runs/$1.rc" ]; do
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.1
  done
  # The code is written just after the file is made.
  while [ ! -s "$runs/$1.rc" ]; do sleep 0.05; done
}

exit_code() { tr -d '\n' <"$runs/$1.rc"; }

# expect_exit NAME SECONDS WHAT: the run ends within SECONDS with code 0.
expect_exit() {
  wait_for_exit "$1" "$2" || fail "$3: Tunara.exe still runs after $2 s"
  [ "$(exit_code "$1")" = 0 ] || fail "$3: Tunara.exe ended with exit code $(exit_code "$1") (output: $(tail -5 "$runs/$1.log"))"
  say "$3: Tunara.exe ended with exit code 0"
}

# Ends, by their own process ids, the runs of this scenario still going,
# so that the next scenario starts alone.
end_started_runs() {
  local name
  for name in "${started_runs[@]}"; do
    running "$name" || continue
    say "ending the run '$name' left running"
    local wait_for_pid=50
    while [ ! -s "$runs/$name.pid" ] && [ $((wait_for_pid--)) -gt 0 ]; do sleep 0.1; done
    kill -TERM "$(cat "$runs/$name.pid")" 2>/dev/null || true
    wait_for_exit "$name" 10 && continue
    kill -KILL "$(cat "$runs/$name.pid")" 2>/dev/null || true
    wait_for_exit "$name" 10 || true
  done
}
started_runs=()

# --- the window ---------------------------------------------------------------

# The ids of the mapped windows with the program's caption, one a line. Wine
# makes X windows for hidden forms too, unmapped: only mapped ones count.
visible_windows() { xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null || true; }

# wait_for_window NAME SECONDS: sets $window to the one shown window, once
# the run NAME shows it; fails when the run ends first or nothing shows.
wait_for_window() {
  local deadline=$((SECONDS + $2)) found
  while :; do
    found=$(visible_windows)
    if [ -n "$found" ]; then
      [ "$(wc -l <<<"$found")" -eq 1 ] || fail "more than one window shows: $(tr '\n' ' ' <<<"$found")"
      window=$found
      say "the window is shown (X window $window) after $((SECONDS + $2 - deadline)) s"
      return
    fi
    running "$1" || fail "Tunara.exe ended with exit code $(exit_code "$1") before showing a window (output: $(tail -5 "$runs/$1.log"))"
    [ $SECONDS -lt "$deadline" ] || fail "no window '$CAPTION' was shown within $2 s"
    sleep 0.1
  done
}

# Sets win_x, win_y, win_w, win_h: the window's rectangle on the screen.
read_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# --- input ---------------------------------------------------------------------

park_pointer() { xdotool mousemove "$PARK_X" "$PARK_Y"; }

# click_at X Y: a left click at window coordinates X,Y, then the pointer
# goes off the window.
click_at() {
  read_geometry
  xdotool mousemove $((win_x + $1)) $((win_y + $2))
  sleep 0.1
  xdotool click 1
  sleep 0.1
  park_pointer
}

# --- the message dialog ----------------------------------------------------------

# The message dialog: its window is popup\S.png less a column each side and
# two rows at the bottom, centred on the screen, with OK (and Cancel) at
# these places in its own coordinates. A notice has its one OK button where
# a question has Cancel.
DIALOG_W=602
DIALOG_H=190
DIALOG_OK_X=232
DIALOG_CANCEL_X=370
DIALOG_NOTICE_OK_X=$DIALOG_CANCEL_X
DIALOG_BUTTON_Y=161

# The id of the shown window of the size WxH, if one is up.
shown_window_of_size() {
  local id WIDTH HEIGHT X Y SCREEN WINDOW
  for id in $(xdotool search --onlyvisible --class tunara.exe 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "${WIDTH}x${HEIGHT}" = "$1" ]; then
      echo "$id"
      return
    fi
  done
}

shown_dialog() { shown_window_of_size "${DIALOG_W}x${DIALOG_H}"; }

# wait_for_shown SIZE SECONDS WHAT: sets $shown_id to the window of SIZE once
# it shows.
wait_for_shown() {
  local deadline=$((SECONDS + $2))
  while shown_id=$(shown_window_of_size "$1"); [ -z "$shown_id" ]; do
    [ $SECONDS -lt $deadline ] || fail "no $3 came up within $2 s"
    sleep 0.2
  done
}

# click_in ID X Y: a left click at X,Y of the window ID, then the pointer
# goes off it; returns once that window is gone.
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW deadline=$((SECONDS + 30))
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3))
  sleep 0.1
  xdotool click 1
  sleep 0.1
  park_pointer
  while [ "$(shown_window_of_size "${WIDTH}x${HEIGHT}")" = "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "the window $1 is still up 30 s after a click at $2,$3"
    sleep 0.2
  done
}

# answer_dialog ok|cancel|notice SHOT: once the dialog is up, saves the
# screen as SHOT, clicks the button and waits until the dialog is gone.
answer_dialog() {
  wait_for_shown "${DIALOG_W}x${DIALOG_H}" 30 "message dialog (for '$1')"
  sleep 0.3
  grab_screen "$2"
  local x=$DIALOG_OK_X
  [ "$1" = ok ] || x=$DIALOG_CANCEL_X
  click_in "$shown_id" $x $DIALOG_BUTTON_Y
  say "$(basename "$2"): answered $1"
}

# --- the registry -------------------------------------------------------------------

# reg_value KEY NAME [/reg:32|/reg:64]: "TYPE DATA" of the value, as
# `wine reg query` prints it; empty when it is missing.
reg_value() {
  { wine reg query "$1" /v "$2" ${3:+"$3"} 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); print }'
}

# expect_reg KEY NAME VIEW WANT: the value reads WANT ("TYPE DATA").
expect_reg() {
  local got
  got=$(reg_value "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$2${3:+ ($3)} is '$got', not '$4'"
  say "$2${3:+ ($3)}: $got"
}

# --- screenshots and looks ----------------------------------------------------

# grab_screen FILE [CONVERT OPTIONS...]: the screen as a PNG. A capture
# can fail when a window (a hint, say) unmaps while xwd reads it: it is
# tried again, and only a screen that cannot be read at all fails the test.
grab_screen() {
  local file=$1 attempt
  shift
  for attempt in 1 2 3 4 5; do
    if xwd -root -silent 2>/dev/null | "$IM_CONVERT" xwd:- "$@" "png:$file.part" 2>/dev/null; then
      mv "$file.part" "$file"
      return
    fi
    sleep 0.2
  done
  rm -f "$file.part"
  fail "the screen could not be captured with xwd"
}

# grab_window FILE: the window's rectangle out of the screen, so that its
# regions have the window's coordinates.
grab_window() {
  read_geometry
  grab_screen "$1" -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage
}

# differing_pixels IMAGE REFERENCE GEOMETRY: how many pixels of the region
# GEOMETRY (WxH+X+Y, the same in both) differ beyond the fuzz; what compare
# said instead when it could not measure.
differing_pixels() {
  local count
  count=$("$IM_COMPARE" -metric AE -fuzz "$FUZZ" "$1[$3]" "$2[$3]" null: 2>&1 >/dev/null || true)
  if [[ $count =~ ^[0-9.]+(e\+?[0-9]+)?$ ]]; then
    printf '%.0f' "$count"
  else
    echo "unmeasured: $count"
  fi
}

# nearest_look IMAGE GEOMETRY LOOK...: sets $nearest to the look (a
# reference/LOOK.png) the region is closest to, if at most a tenth of its
# pixels differ from it, else to "none"; and $measures to every look's
# count, for reports.
nearest_look() {
  local image=$1 geometry=$2 best_count='' look count
  shift 2
  local size=${geometry%%+*}
  local area=$((${size%x*} * ${size#*x}))
  nearest=none
  measures=""
  for look in "$@"; do
    count=$(differing_pixels "$image" "$refs/$look.png" "$geometry")
    measures+="$look $count, "
    [[ $count =~ ^[0-9]+$ ]] || continue
    if [ -z "$best_count" ] || [ "$count" -lt "$best_count" ]; then
      nearest=$look best_count=$count
    fi
  done
  measures="${measures%, } of $area pixels"
  [ -n "$best_count" ] && [ "$best_count" -le $((area / 10)) ] || nearest=none
}

# look_within SHOT SECONDS CHECK...: grabs the window into SHOT until the
# command CHECK (reading $shot, telling what it saw in $seen) succeeds, for
# at most SECONDS: the look may take a frame or two after the input. The
# last grab stays for people to look at.
look_within() {
  shot=$1
  local deadline=$((SECONDS + $2))
  shift 2
  while :; do
    seen=""
    grab_window "$shot"
    "$@" && return 0
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.3
  done
}

# until_look SHOT SECONDS CHECK...: the same, failing the test with what
# was seen when the look does not come.
until_look() {
  if look_within "$@"; then
    say "$(basename "$shot"): $seen"
  else
    fail "$(basename "$shot"): $seen"
  fi
}

# --- reference looks ----------------------------------------------------------

# The skin pictures the window is composed of, at the places it puts them,
# each look flattened onto black as xwd shows what no compositor blends.
make_references() {
  local skin="$install_dir/resource" frame
  mkdir -p "$refs"
  # compose PICTURE [PICTURE -geometry +X+Y -composite]... OUTPUT
  compose() { "$IM_CONVERT" "${@:1:$#-1}" -background black -flatten "${@: -1}"; }
  # The backdrop alone: where a control is hidden.
  compose "$skin/BG.png" "png:$refs/backdrop.png"
  # The Auto Optimization look with the first and the last animation frame.
  for frame in 0 39; do
    compose "$skin/BG.png" "$skin/Auto_BG.png" -geometry +39+122 -composite \
      "$skin/ani_final/lava_2_$(printf %05d $frame).png" -geometry +245+265 -composite \
      "png:$refs/frame-$frame.png"
  done
  # The pages' look: the inner frame, empty.
  compose "$skin/BG.png" "$skin/inner-BG.png" -geometry +20+192 -composite "png:$refs/page.png"
  # Every tab place of the first strip with a checked or an unchecked tab;
  # the captions are not drawn, they are a small part of a tab.
  local look picture left
  for look in checked:tab-o unchecked:tab-n; do
    picture=${look#*:}
    local args=("$skin/BG.png")
    for left in "${TAB_LEFTS[@]}"; do
      args+=("$skin/TAB/$picture.png" -geometry "+$left+$TAB_TOP" -composite)
    done
    compose "${args[@]}" "png:$refs/${look%%:*}.png"
  done
  # Both arrows in their normal look.
  compose "$skin/BG.png" "$skin/TAB/next_n.png" -geometry "+$NEXT_X+$ARROW_TOP" -composite \
    "$skin/TAB/next_left_n.png" -geometry "+$LAST_X+$ARROW_TOP" -composite "png:$refs/arrows.png"
  unset -f compose
}

tab_region() { echo "$TAB_SIZE+$1+$TAB_TOP"; }

# tab_state LEFT: sets $got to checked, unchecked, absent (the backdrop
# shows) or none, for the tab place at LEFT in $shot.
tab_state() {
  nearest_look "$shot" "$(tab_region "$1")" checked unchecked backdrop
  got=${nearest/backdrop/absent}
}

# arrow_state X: sets $got to shown, absent or none for the arrow place at X.
arrow_state() {
  nearest_look "$shot" "24x24+$1+$ARROW_TOP" arrows backdrop
  got=${nearest/arrows/shown}
  got=${got/backdrop/absent}
}

# panel_look: sets $got to frame-0, frame-39, page or none for the
# animation's place.
panel_look() {
  nearest_look "$shot" "$ANIMATION" frame-0 frame-39 page
  got=$nearest
}
