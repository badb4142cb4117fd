#!/usr/bin/env bash
# The real program played through its screens as a player would, under a private X server:
#   tests/play/run.sh BUILD_DIR
# From a fresh data home: the title's link, PRACTICE (which asks for a player first), a typed
# name and birth date (Tab into each filled field and type over it), MATH -> MATH1 -> its rules -> start, answer boxes clicked until the time is up, the
# results, the chart, back to the main menu, QUIT -> YES. Then the exit code must be 0 and
# play_check must find the typed player and birth date with one MATH1 result graded by the game's
# own rule, and a well-formed settings file. Then the program is started again on the same home:
# it must reach the main menu with no notice and nothing set aside, and quit keeping it all.
# Where to click comes from the game's own tables (play_check where); each step waits for the
# screen it leads to in the program's trace (QUORVANE_TRACE=1: "state:<name>"), never for a
# guessed time. Needs Xvfb and xdotool (exits 77, skipped, without them). On failure it prints
# the trace and keeps its folder, with a screenshot when ImageMagick's import is there.
# QV_PLAY_SHOTS=DIR saves a screenshot of every screen reached, to look at.
set -uo pipefail

build=$(cd "${1:?usage: tests/play/run.sh BUILD_DIR}" && pwd) || exit 2
game=$build/quorvane
check=$build/tests/play/play_check
for program in "$game" "$check"; do
    [ -x "$program" ] || { echo "run.sh: build $program first" >&2; exit 2; }
done
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "run.sh: $tool is not installed (apt-get install xvfb xdotool)" >&2; exit 77; }
done

# A letter outside ASCII goes through the desktop's text input and is kept as typed; the game
# capitalises a name's first letter.
name_typed=renée
name_stored=Renée
birth_typed="7 14 1990" # month, day, year as typed
birth_stored="14 6 1990" # day, month 0..11, year as the player file holds them

work=$(mktemp -d /tmp/qv-play-XXXXXX)
log=$work/trace.log
xvfb_pid=
game_pid=
failed=1
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [ $failed -eq 0 ]; then rm -rf "$work"; else echo "run.sh: its files are kept in $work" >&2; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now_ms() { date +%s%3N; }
start_ms=$(now_ms)
elapsed() { echo "$(( ($(now_ms) - start_ms) / 1000 )) s"; }
# The whole run ends itself well before CTest's limit (300 s), so it always cleans up after itself.
run_deadline=$(( start_ms + 240000 ))

fail() {
    echo "FAIL ($(elapsed)): $*" >&2
    if [ -n "$xvfb_pid" ] && command -v import >/dev/null; then
        DISPLAY=$display import -window root "$work/failure.png" 2>/dev/null && echo "screen: $work/failure.png" >&2
    fi
    echo "--- the program's trace and messages ($log):" >&2
    cat "$log" >&2
    exit 1
}

# Where to click, from a headless run of the game on this build's data (in folders of its own,
# so the played game's home stays fresh).
mkdir -p "$work/where"
QUORVANE_HOME=$work/where/home XDG_CONFIG_HOME=$work/where XDG_DATA_HOME=$work/where \
    XDG_CACHE_HOME=$work/where XDG_RUNTIME_DIR= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$check" where "$build" >"$work/where.txt" 2>"$work/where.err" \
    || { cat "$work/where.err" >&2; failed=1; echo "FAIL: play_check where" >&2; exit 1; }
declare -A at
while read -r key x y; do at[$key]="$x $y"; done <"$work/where.txt"

# A private X server on a display it picks itself, so parallel runs never share one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
display=
for _ in $(seq 300); do
    n=$(cat "$work/display" 2>/dev/null)
    [ -n "$n" ] && { display=:$n; break; }
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$display" ] || { cat "$work/xvfb.log" >&2; xvfb_pid=; fail "Xvfb did not start"; }
export DISPLAY=$display

# A fresh home and per-user folders: the game starts as at its very first start (full screen).
home=$work/home
mkdir -p "$work/xdg/config" "$work/xdg/data" "$work/xdg/cache" "$work/xdg/runtime"
chmod 700 "$work/xdg/runtime"
unset SDL_VIDEODRIVER
# Starts the program on the home (again); its trace goes to a fresh log.
launch() {
    : >"$log"
    QUORVANE_HOME=$home XDG_CONFIG_HOME=$work/xdg/config XDG_DATA_HOME=$work/xdg/data \
        XDG_CACHE_HOME=$work/xdg/cache XDG_RUNTIME_DIR=$work/xdg/runtime SDL_AUDIODRIVER=dummy QUORVANE_TRACE=1 \
        "$game" >>"$log" 2>&1 &
    game_pid=$!
}
launch

alive() {
    [ "$(now_ms)" -lt $run_deadline ] || fail "the run took longer than 240 s (screen $(state))"
    kill -0 "$game_pid" 2>/dev/null
}
seen() { grep -q "^QUORVANE_TRACE $1 " "$log"; }
# The screen the game shows now: the last "state:" moment.
state() { awk '$1 == "QUORVANE_TRACE" && $2 ~ /^state:/ { s = substr($2, 7) } END { print s }' "$log"; }
wait_moment() { # moment timeout_s
    local deadline=$(( $(now_ms) + $2 * 1000 ))
    while [ "$(now_ms)" -lt $deadline ]; do
        seen "$1" && return 0
        alive || fail "the program ended while waiting for $1"
        sleep 0.1
    done
    fail "no $1 within $2 s"
}
shots=0
shot() {
    [ -n "${QV_PLAY_SHOTS:-}" ] && command -v import >/dev/null || return 0
    mkdir -p "$QV_PLAY_SHOTS"
    shots=$((shots + 1))
    import -window root "$QV_PLAY_SHOTS/$(printf %02d $shots)-$1.png" 2>/dev/null
}
# Waits up to timeout_s for the screen `want`.
wait_state() { # want timeout_s
    local deadline=$(( $(now_ms) + $2 * 1000 ))
    while [ "$(now_ms)" -lt $deadline ]; do
        [ "$(state)" = "$1" ] && { last_click_ms=$(now_ms); shot "$1"; return 0; }
        alive || fail "the program ended while waiting for the screen $1"
        sleep 0.1
    done
    return 1
}
# A click at game coordinates (800 x 600), placed in the window where the game draws that point:
# full screen or a scaled window shows the picture larger, maybe between bars.
# A second click at about the same place within the double-click time is a double click, which
# buttons do not take; the time is counted from when the game showed it had taken the last
# click, as a busy game may take two clicks sent apart in one go.
declare -A viewports
last_click_ms=0
click_gap_ms=700
click_at() { # x y
    local geometry vx vy vw vh wait_ms
    wait_ms=$(( last_click_ms + click_gap_ms - $(now_ms) ))
    [ $wait_ms -gt 0 ] && sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ { print $2 }')
    [ -n "$geometry" ] || fail "the program's window is gone (screen $(state))"
    if [ -z "${viewports[$geometry]:-}" ]; then
        viewports[$geometry]=$("$check" viewport ${geometry%x*} ${geometry#*x}) || fail "play_check viewport $geometry"
    fi
    read -r vx vy vw vh <<<"${viewports[$geometry]}"
    xdotool mousemove --window "$window" $(( vx + (2 * $1 + 1) * vw / 1600 )) $(( vy + (2 * $2 + 1) * vh / 1200 )) click 1
    last_click_ms=$(now_ms)
}
# Clicks the button (or place) `key` and waits for the screen `want`. A click that left the
# screen as it was after a while is given again (never more than three times), so one lost
# on a machine too busy to take it fails nothing.
step() { # key want
    local key=$1 want=$2 before tries
    [ -n "${at[$key]:-}" ] || fail "play_check knows no place for $key"
    before=$(state)
    for tries in 1 2 3; do
        click_at ${at[$key]}
        wait_state "$want" 15 && return 0
        [ "$(state)" = "$before" ] || fail "after $key the screen is $(state), not $want"
    done
    fail "three clicks on $key ($(echo ${at[$key]})) on $before did not lead to $want"
}

# The title, once it offers its link, and the link to the main menu.
to_main_menu() {
    wait_moment first_frame 60
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window of the program appeared"
    # Keys go where the focus is; no window manager gives it.
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    wait_moment continue_offered 60
    shot title
    step TITLE_CONTINUE MainMenu
    wait_moment main_menu 10
}
to_main_menu

# Work that does not decide the first picture waits for it: the sound device opens after it.
opened=$(awk '$1 == "QUORVANE_TRACE" && ($2 == "first_frame" || $2 == "sound_open") { printf "%s ", $2 }' "$log")
[ "$opened" = "first_frame sound_open " ] || fail "the first frame did not come before the sound device: $opened"

# PRACTICE with no player asks for one first. The name typed, then the birth date as a new
# player enters it: Tab into each field, which already holds the fresh slot's date, and type
# over it. Enter goes on to the practice.
step MM_B_PRACTICE ProfileNew
xdotool type --delay 60 "$name_typed"
for part in $birth_typed; do
    xdotool key Tab
    xdotool type --delay 60 "$part"
done
shot ProfileNew-typed
xdotool key Return
wait_state PracticeSelect 20 || fail "after the name and Enter the screen is $(state), not PracticeSelect"

step PS_B_MATH PlanMath
step PMATH_B_MATH1 Instructions
step IS_B_STARTTEST ReadySetGo
wait_state Math1 30 || fail "the count-down did not lead to MATH1 (screen $(state))"

# Answer boxes clicked in turn (each far from the one before, and click_at spaces them) until the
# time is up; right or wrong does not matter.
clicks=0
deadline=$(( $(now_ms) + 120000 ))
while [ "$(state)" = Math1 ]; do
    [ "$(now_ms)" -lt $deadline ] || fail "MATH1 did not end within 120 s"
    alive || fail "the program ended during MATH1"
    zone=ZONE$((clicks % 4))
    [ -n "${at[$zone]:-}" ] || zone=ZONE0
    click_at ${at[$zone]}
    clicks=$((clicks + 1))
    [ $clicks -eq 3 ] && shot Math1-answering
done
wait_state Results 30 || fail "time's up did not lead to the results (screen $(state))"

step RS_B_CONTINUE ChartView
step CHART_B_DONE PracticeSelect
step PS_B_BACK MainMenu
step MM_B_QUIT Dialog

# YES ends the program; it must end by itself, and well.
quit_by_yes() {
    click_at ${at[DLG_B_YES]}
    local deadline=$(( $(now_ms) + 30000 ))
    while alive && [ "$(now_ms)" -lt $deadline ]; do sleep 0.1; done
    alive && fail "the program did not end within 30 s of QUIT -> YES (screen $(state))"
    wait "$game_pid"
    local status=$?
    game_pid=
    [ $status -eq 0 ] || fail "the program ended with exit code $status"
}
quit_by_yes

verify() { # what
    QUORVANE_HOME=$home XDG_CONFIG_HOME=$work/xdg/config XDG_DATA_HOME=$work/xdg/data \
        XDG_CACHE_HOME=$work/xdg/cache "$check" verify "$name_stored" "$clicks" $birth_stored >"$work/verify.txt" 2>&1
    local verified=$?
    cat "$work/verify.txt"
    [ $verified -eq 0 ] || fail "the files the program left $1 are not what was played"
}
verify "after the first run"

# The next start reads back what the first one stored: straight to the main menu, no notice of
# a damaged file, nothing set aside; and its own quit keeps it all.
launch
to_main_menu
sleep 1
[ "$(state)" = MainMenu ] || fail "the second start shows $(state), not the main menu"
set_aside=$(ls "$home/userdata" | grep -v -x -e pref.dat -e pref.dat.bak -e fscreen.dat -e error.log)
[ -z "$set_aside" ] || fail "the second start set files aside: $set_aside"
step MM_B_QUIT Dialog
quit_by_yes
verify "after the second run"
echo "screens reached (s since start):" $(awk '$1 == "QUORVANE_TRACE" && $2 ~ /^state:/ { printf "%s %.1f\n", substr($2, 7), $3 / 1000 }' "$log")
echo "real play: $clicks clicks on answer boxes, exit code 0, files checked, $(elapsed)"
failed=0
