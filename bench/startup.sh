#!/bin/bash
# Start-up, memory and idle CPU of the real game under Xvfb, beside a bare SDL window and two
# games players already know, in one run on this machine:
#   bench/startup.sh BUILD_DIR [RUNS]
# Once (EXAM=0 skips it) the real game is also played through a whole daily exam and the report
# card with xdotool, each click waiting for the screen it leads to in the game's trace
# ("state:<name>"): its peak memory at the menu and after it all, and its CPU on every still
# screen on the way, once the owl there has finished typing (STILL_SECONDS each, default 5). The exam's tests are not answered; each one
# is waited out on its own clock, so this takes some six minutes.
# Needs Xvfb and xdotool; gbrainy and tuxmath are measured when installed (apt-get install them
# for the measurement; they are not build dependencies). Each figure is the median of RUNS runs
# (default 3). Times are from just before exec to the moment, taken from the programs' own
# traces (QUORVANE_TRACE=1, BARE_SDL_TRACE=1) or, for the peers, to their first mapped window.
# Every program runs in a desktop-like session with a message bus of the run's own, unless one
# is given (NO_SESSION_BUS=1: none, as on a bare X server).
set -u
if [ $# -lt 1 ]; then
    echo "usage: bench/startup.sh BUILD_DIR [RUNS]" >&2
    exit 2
fi
build_dir=$(cd "$1" && pwd) || exit 2
runs=${2:-3}
idle_seconds=${IDLE_SECONDS:-10}
still_seconds=${STILL_SECONDS:-5}
game=$build_dir/quorvane
bare=$build_dir/bench/bare_sdl_window
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 2; }
done
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "startup.sh: build $program first" >&2; exit 2; }
done

work=$(mktemp -d /tmp/qv-startup.XXXXXX)
xvfb_pid=
child=
bus_pid=
cleanup() {
    [ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display nobody else uses.
display=
for n in $(seq 90 120); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "startup.sh: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export PATH=$PATH:/usr/games

# A desktop session has a session message bus, which SDL joins as it starts (every program
# here alike). Without one the D-Bus library forks a helper to start one, a cost no desktop's
# start has, and one that grows with the forking process. So a bus of the run's own, unless
# one is given or NO_SESSION_BUS=1 asks for none (the figures then include that fork).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ "${NO_SESSION_BUS:-0}" != 1 ] && command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus.address" &
    bus_pid=$!
    for _ in $(seq 100); do [ -s "$work/bus.address" ] && break; sleep 0.05; done
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
fi
echo "startup.sh: session bus: ${DBUS_SESSION_BUS_ADDRESS:-none}" >&2

now_ms() { date +%s%3N; }
clk_tck=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
vm_hwm_mb() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
# Percent of one core used by a process over $2 seconds (default idle_seconds).
idle_cpu() {
    local before after seconds=${2:-$idle_seconds}
    before=$(cpu_ticks "$1")
    sleep "$seconds"
    after=$(cpu_ticks "$1")
    awk -v a="$before" -v b="$after" -v t="$clk_tck" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) * 100 / (t * s) }'
}
# The epoch milliseconds of a trace moment in a log, or nothing yet.
moment() { awk -v m="$2" '$1 ~ /_TRACE$/ && $2 == m { for (i = 1; i < NF; ++i) if ($i == "epoch_ms") { printf "%.0f\n", $(i + 1); exit } }' "$1"; }
wait_moment() { # log moment timeout_s
    local deadline=$(( $(now_ms) + $3 * 1000 ))
    while [ "$(now_ms)" -lt $deadline ]; do
        [ -n "$(moment "$1" "$2")" ] && return 0
        kill -0 "$child" 2>/dev/null || return 1
        # The moments come from the program's own trace, so polling slowly loses no precision
        # and keeps this script's forks from competing with the start-up it measures.
        sleep 0.2
    done
    return 1
}
stop_child() {
    if [ -n "$child" ]; then
        kill "$child" 2>/dev/null
        for _ in $(seq 100); do kill -0 "$child" 2>/dev/null || break; sleep 0.05; done
        kill -9 "$child" 2>/dev/null
        wait "$child" 2>/dev/null
        child=
    fi
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A samples
add() { samples[$1]+="$2"$'\n'; }
figure() { printf '%s' "${samples[$1]:-}" | grep -v '^$' | median; }

echo "startup.sh: $runs runs on $display, idle CPU over ${idle_seconds} s" >&2

# One start of the game, windowed, on the home $1, its figures added under the prefix $2; with
# $3 = idle, CPU is measured while the title and the main menu sit still.
measure_game() {
    local home=$1 prefix=$2 log=$work/$2-$run.log t0 window
    mkdir -p "$home/userdata" "$work/xdg-$run"
    printf '\000' >"$home/userdata/fscreen.dat"
    t0=$(now_ms)
    QUORVANE_HOME=$home XDG_CONFIG_HOME=$work/xdg-$run XDG_DATA_HOME=$work/xdg-$run \
        XDG_CACHE_HOME=$work/xdg-$run QUORVANE_TRACE=1 "$game" 2>"$log" >/dev/null &
    child=$!
    if wait_moment "$log" continue_offered 30; then
        add ${prefix}_first $(( $(moment "$log" first_frame) - t0 ))
        add ${prefix}_loaded $(( $(moment "$log" loading_done) - t0 ))
        add ${prefix}_continue $(( $(moment "$log" continue_offered) - t0 ))
        sleep 0.5
        [ "${3:-}" = idle ] && add ${prefix}_cpu_title "$(idle_cpu $child)"
        # The link sits centred near the bottom of the 800 x 600 window.
        window=$(xdotool search --pid $child --onlyvisible 2>/dev/null | head -1)
        if [ -n "$window" ]; then
            click_game 400 540
            if wait_moment "$log" main_menu 10; then
                # Away from the buttons, then let the owl finish its greeting.
                point_at 790 590
                sleep "${MENU_SETTLE_SECONDS:-15}"
                [ "${3:-}" = idle ] && add ${prefix}_cpu_menu "$(idle_cpu $child)"
            else
                echo "run $run: the click did not reach the main menu" >&2
            fi
        fi
        add ${prefix}_hwm "$(vm_hwm_mb $child)"
    else
        echo "run $run: the game did not offer CLICK TO CONTINUE; its log:" >&2
        cat "$log" >&2
    fi
    stop_child
}

# ---- The whole daily exam and the report card, played once in the real game ----

# The screen the game shows now: its last "state:" moment.
state_now() { awk '$1 == "QUORVANE_TRACE" && $2 ~ /^state:/ { s = substr($2, 7) } END { print s }' "$1"; }
wait_state() { # log state timeout_s
    local deadline=$(( $(now_ms) + $3 * 1000 ))
    while [ "$(now_ms)" -lt $deadline ]; do
        [ "$(state_now "$1")" = "$2" ] && return 0
        kill -0 "$child" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}
# The pointer to the game's point (x, y) of its 800 x 600 picture, wherever the window shows it:
# the game may go full screen, where the picture is scaled to fit, aspect kept (as the platform
# fits it: whole multiples when within 10 %, else the largest box), and centred.
point_at() { # x y
    local where
    where=$(xdotool getwindowgeometry "$window" 2>/dev/null | awk -v gx="$1" -v gy="$2" '
        /Position/ { split($2, p, ","); px = p[1]; py = p[2] }
        /Geometry/ { split($2, g, "x"); w = g[1]; h = g[2] }
        END {
            if (w * 600 <= h * 800) { vw = w; vh = int(w * 600 / 800) } else { vh = h; vw = int(h * 800 / 600) }
            whole = int(w / 800) < int(h / 600) ? int(w / 800) : int(h / 600)
            if (whole >= 1 && vw <= whole * 800 * 1.1) { vw = whole * 800; vh = whole * 600 }
            vx = int((w - vw) / 2); vy = int((h - vh) / 2)
            printf "%d %d\n", px + vx + int((2 * gx + 1) * vw / 1600), py + vy + int((2 * gy + 1) * vh / 1200)
        }')
    [ -n "$where" ] && xdotool mousemove $where
}
click_game() { point_at "$1" "$2" && xdotool click 1; }
# A click at (x, y) of the 800 x 600 window (the game starts windowed here), given again when the
# screen did not become `want` (a click lost on a busy machine), at most three times.
click_to() { # log x y want
    local tries
    for tries in 1 2 3; do
        click_game "$2" "$3"
        wait_state "$1" "$4" 10 && { point_at 790 590; return 0; }
    done
    echo "exam run: a click at $2,$3 on $(state_now "$1") did not lead to $4" >&2
    return 1
}
# Whether the owl was typing when the log last told ("owl_talking" / "owl_quiet").
owl_typing() { awk '$1 == "QUORVANE_TRACE" && ($2 == "owl_talking" || $2 == "owl_quiet") { last = $2 } END { exit last != "owl_talking" }' "$1"; }
# CPU on the screen showing now, under the figure still_<screen>: once the owl has typed out
# what it says there (a screen is not still while letters appear), and a moment to settle.
still() { # log name
    local deadline=$(( $(now_ms) + 30000 ))
    sleep 1
    while owl_typing "$1" && [ "$(now_ms)" -lt $deadline ]; do sleep 0.2; done
    sleep 1
    add still_$2 "$(idle_cpu $child "$still_seconds")"
}

# The exam measured holds the two tests heaviest in faces, WHO IS WHO (MEMORY2, the large faces)
# and FIND A FACE (ANALYSIS2, a crowd of small faces beside the large ones), so its peak memory
# covers both face sheets. The game is started with a fixed seed (EXAM_SEED), which makes its
# draws one stream run after run; but how many of them the owl takes before the exam (its blinks
# and mouth are timed by the real clock) varies with the moment of each click, so no seed can fix
# the exam by itself. The trace names each exam's tests ("exam:..."); until it holds both, the
# script goes back to the menu and in again, which draws a new exam. Seed 7 drew both within a
# few visits in the runs made here (the number of visits is reported).
exam_seed=${EXAM_SEED:-7}
last_exam() { awk '$1 == "QUORVANE_TRACE" && $2 ~ /^exam:/ { e = substr($2, 6) } END { print e }' "$1"; }

measure_exam() {
    local home=$work/exam-home log=$work/exam.log step
    mkdir -p "$home/userdata" "$work/xdg-exam"
    printf '\000' >"$home/userdata/fscreen.dat"
    QUORVANE_HOME=$home XDG_CONFIG_HOME=$work/xdg-exam XDG_DATA_HOME=$work/xdg-exam \
        XDG_CACHE_HOME=$work/xdg-exam QUORVANE_TRACE=1 QUORVANE_SEED=$exam_seed "$game" 2>"$log" >/dev/null &
    child=$!
    wait_moment "$log" continue_offered 30 || { echo "exam run: no title" >&2; cat "$log" >&2; stop_child; return; }
    window=$(xdotool search --pid $child --onlyvisible 2>/dev/null | head -1)
    [ -n "$window" ] || { echo "exam run: no window" >&2; stop_child; return; }
    # Keys go where the focus is; no window manager gives it.
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    click_game 400 540
    wait_state "$log" MainMenu 10 || { echo "exam run: no main menu" >&2; stop_child; return; }
    point_at 790 590
    sleep "${MENU_SETTLE_SECONDS:-15}"
    add exam_hwm_menu "$(vm_hwm_mb $child)"
    # The owl bobs on the main menu for as long as it shows (its greeting over by now).
    add still_MainMenu "$(idle_cpu $child "$still_seconds")"

    # DAILY EXAM with no player asks for one; Enter on the name goes on.
    click_to "$log" 400 264 ProfileNew || { stop_child; return; }
    xdotool type --delay 60 examiner
    xdotool key Return
    for _ in $(seq 50); do
        case $(state_now "$log") in
        DailyExam) break ;;
        MainMenu) click_to "$log" 400 264 DailyExam; break ;;
        ProfileSelect) xdotool key Return; sleep 0.5 ;;
        *) sleep 0.2 ;;
        esac
    done
    wait_state "$log" DailyExam 10 || { echo "exam run: no daily exam screen ($(state_now "$log"))" >&2; stop_child; return; }
    # BACK (400, 524) and DAILY EXAM again until the exam holds both face tests.
    local visits=1
    while ! { last_exam "$log" | grep -q MEMORY2 && last_exam "$log" | grep -q ANALYSIS2; }; do
        [ $visits -ge 60 ] && { echo "exam run: no exam with MEMORY2 and ANALYSIS2 in 60 draws" >&2; stop_child; return; }
        click_to "$log" 400 524 MainMenu || { stop_child; return; }
        click_to "$log" 400 264 DailyExam || { stop_child; return; }
        visits=$((visits + 1))
    done
    add exam_visits $visits
    echo "exam run: seed $exam_seed, the exam $(last_exam "$log") drawn at visit $visits" >&2
    still "$log" DailyExam
    local exam_start=$(now_ms)
    click_to "$log" 400 428 Instructions || { stop_child; return; }
    for step in 1 2 3 4; do
        [ $step -eq 1 ] && still "$log" Instructions
        click_to "$log" 400 428 ReadySetGo || { stop_child; return; }
        # The test runs out its clock (a memorising clock too for some); then the next rules.
        local want=Instructions
        [ $step -eq 4 ] && want=DailyExamResults
        local deadline=$(( $(now_ms) + 400000 ))
        while [ "$(state_now "$log")" != $want ] && [ "$(now_ms)" -lt $deadline ] && kill -0 "$child" 2>/dev/null; do
            # The shopping list's review waits for its CONTINUE.
            [ "$(state_now "$log")" = Memory1Review ] && { sleep 2; click_to "$log" 711 571 $want; }
            sleep 0.2
        done
        [ "$(state_now "$log")" = $want ] || { echo "exam run: test $step did not end ($(state_now "$log"))" >&2; stop_child; return; }
    done
    add exam_seconds $(( ($(now_ms) - exam_start) / 1000 ))
    still "$log" DailyExamResults
    click_to "$log" 711 571 ChartView || { stop_child; return; }
    still "$log" ChartView
    click_to "$log" 734 571 MainMenu || { stop_child; return; }
    click_to "$log" 400 416 ReportCard || { stop_child; return; }
    still "$log" ReportCard
    click_to "$log" 400 328 Stamps || { stop_child; return; }
    still "$log" Stamps
    click_to "$log" 399 571 ReportCard || { stop_child; return; }
    click_to "$log" 400 404 ChartSelect || { stop_child; return; }
    still "$log" ChartSelect
    add exam_hwm_end "$(vm_hwm_mb $child)"
    echo "exam run: the screens reached (s since start):" $(awk '$1 == "QUORVANE_TRACE" && $2 ~ /^state:/ { printf "%s %.0f ", substr($2, 7), $3 / 1000 }' "$log") >&2
    stop_child
}

# ---- The first frame beside a bare SDL window, start by start ----

# One start of a program, killed as soon as its trace tells of its first frame; prints the
# milliseconds from just before the exec to that frame, or nothing when none came.
first_frame_of() { # game|bare home
    local log=$work/ff.log t0 shown=
    if [ "$1" = game ]; then
        mkdir -p "$2/userdata"
        printf '\000' >"$2/userdata/fscreen.dat"
        t0=$(now_ms)
        QUORVANE_HOME=$2 XDG_CONFIG_HOME=$2/xdg XDG_DATA_HOME=$2/xdg XDG_CACHE_HOME=$2/xdg \
            QUORVANE_TRACE=1 "$game" 2>"$log" >/dev/null &
    else
        t0=$(now_ms)
        BARE_SDL_TRACE=1 "$bare" 2>"$log" &
    fi
    child=$!
    # The frame's moment is the program's own; looking for it only once the start is surely
    # over keeps this script's first fork from running beside the start it measures.
    sleep 0.2
    wait_moment "$log" first_frame 10 && shown=$(moment "$log" first_frame)
    stop_child
    [ -n "$shown" ] && echo $(( shown - t0 ))
}

# The two programs take turns, start by start, so both see the same machine: which of a pair
# goes first alternates too. Each game start is a first start on a fresh home, windowed.
starts=${STARTS:-9}
echo "startup.sh: first frames, $starts starts of each, alternating" >&2
# The first program to open a window on a new X server pays for the server's own first use
# (the bare window took twice its usual time there): one start of each, unmeasured, first.
first_frame_of bare "$work/ff-home-0" >/dev/null
first_frame_of game "$work/ff-home-0" >/dev/null
for pair in $(seq "$starts"); do
    if [ $((pair % 2)) -eq 1 ]; then order="bare game"; else order="game bare"; fi
    for who in $order; do
        ms=$(first_frame_of $who "$work/ff-home-$pair")
        [ -n "$ms" ] && add ff_$who "$ms" && eval "pair_$who=$ms"
        sleep 0.3
    done
    if [ -n "${pair_game:-}" ] && [ -n "${pair_bare:-}" ]; then
        add ff_pair_ratio "$(awk -v g="$pair_game" -v b="$pair_bare" 'BEGIN { printf "%.2f", g / b }')"
        echo "pair $pair: game $pair_game ms, bare $pair_bare ms" >&2
    fi
    pair_game= pair_bare=
done
spread() { printf '%s' "${samples[$1]:-}" | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%s - %s", v[1], v[NR]; else print "n/a" }'; }
ff_game=$(figure ff_game); ff_bare=$(figure ff_bare)
printf 'first frame, %d alternating starts of each (medians, ms): game %s (%s), bare SDL %s (%s)\n' \
    "$starts" "$ff_game" "$(spread ff_game)" "$ff_bare" "$(spread ff_bare)"
printf 'first frame ratio: median of the starts %s, median of the pairs %s (pairs %s)\n' \
    "$(awk -v a="$ff_game" -v b="$ff_bare" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }')" \
    "$(figure ff_pair_ratio)" "$(spread ff_pair_ratio)"
[ "${FIRST_FRAME_ONLY:-0}" = 1 ] && exit 0

for run in $(seq "$runs"); do
    # A first start on a fresh home (no player file yet), then a returning player's start on
    # the same home, which now holds the player file the first start saved.
    measure_game "$work/home-$run" game idle
    measure_game "$work/home-$run" again

    # The bare SDL window.
    log=$work/bare-$run.log
    t0=$(now_ms)
    BARE_SDL_TRACE=1 "$bare" 2>"$log" &
    child=$!
    if wait_moment "$log" first_frame 10; then
        add bare_first $(( $(moment "$log" first_frame) - t0 ))
        sleep 0.3
        add bare_hwm "$(vm_hwm_mb $child)"
        [ "$run" -eq 1 ] && add bare_cpu "$(idle_cpu $child)"
    fi
    stop_child
    # The same window presenting a small square ten times a second, about as often as the owl's
    # steps make the game present: what those wake-ups and presents cost any program here.
    BARE_SDL_TRACE=1 BARE_SDL_FRAMES=10 "$bare" 2>"$log" &
    child=$!
    if wait_moment "$log" first_frame 10; then
        sleep 2
        add bare_frames_cpu "$(idle_cpu $child)"
    fi
    stop_child

    # The peers, to their first visible window.
    for peer in gbrainy tuxmath; do
        command -v $peer >/dev/null || continue
        args=
        [ $peer = tuxmath ] && args=--windowed
        t0=$(now_ms)
        $peer $args >/dev/null 2>&1 &
        child=$!
        found=
        deadline=$(( t0 + 30000 ))
        while [ "$(now_ms)" -lt $deadline ]; do
            if xdotool search --pid $child --onlyvisible >/dev/null 2>&1; then found=$(now_ms); break; fi
            kill -0 $child 2>/dev/null || break
            sleep 0.01
        done
        if [ -n "$found" ]; then
            add ${peer}_first $(( found - t0 ))
            sleep 2
            # Idle CPU once, on the first run the peer came up in.
            [ -z "${samples[${peer}_cpu]:-}" ] && add ${peer}_cpu "$(idle_cpu $child)"
            add ${peer}_hwm "$(vm_hwm_mb $child)"
        else
            echo "run $run: $peer showed no window" >&2
        fi
        stop_child
    done
done

[ "${EXAM:-1}" = 0 ] || measure_exam

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2f", a / b }'; }
row() { # label game-figure peer-label peer-figure
    printf '%-34s %10s   %-26s %10s   %8s\n' "$1" "$2" "$3" "$4" "$(ratio "$2" "$4")"
}
gf=$(figure game_first); bf=$(figure bare_first); gb=$(figure gbrainy_first); tm=$(figure tuxmath_first)
printf '%-34s %10s   %-26s %10s   %8s\n' "figure (median of $runs)" "game" "beside" "value" "ratio"
row "first frame of the title, ms" "$gf" "bare SDL first paint, ms" "$bf"
row "first frame of the title, ms" "$gf" "gbrainy first window, ms" "$gb"
row "first frame of the title, ms" "$gf" "tuxmath first window, ms" "$tm"
row "loading done, ms" "$(figure game_loaded)" "goal, ms" 200
row "returning player: first frame, ms" "$(figure again_first)" "bare SDL first paint, ms" "$bf"
row "returning player: loading done, ms" "$(figure again_loaded)" "goal, ms" 200
row "CLICK TO CONTINUE offered, ms" "$(figure game_continue)" "-" "n/a"
row "peak memory (VmHWM), MB" "$(figure game_hwm)" "bare SDL window, MB" "$(figure bare_hwm)"
row "returning player: VmHWM, MB" "$(figure again_hwm)" "goal, MB" 64
row "peak memory (VmHWM), MB" "$(figure game_hwm)" "gbrainy, MB" "$(figure gbrainy_hwm)"
row "peak memory (VmHWM), MB" "$(figure game_hwm)" "tuxmath, MB" "$(figure tuxmath_hwm)"
row "CPU, title sitting still, %" "$(figure game_cpu_title)" "bare SDL window idle, %" "$(figure bare_cpu)"
row "CPU, main menu sitting still, %" "$(figure game_cpu_menu)" "tuxmath idle, %" "$(figure tuxmath_cpu)"
row "CPU, main menu sitting still, %" "$(figure game_cpu_menu)" "gbrainy idle, %" "$(figure gbrainy_cpu)"
row "CPU, main menu sitting still, %" "$(figure game_cpu_menu)" "bare SDL, 10 small frames/s, %" "$(figure bare_frames_cpu)"
row "VmHWM at the main menu (exam run), MB" "$(figure exam_hwm_menu)" "goal, MB" 64
row "VmHWM after exam + report card, MB" "$(figure exam_hwm_end)" "goal, MB" 64
row "  (exam with WHO IS WHO + FIND A FACE)" "$(figure exam_visits)" "draws until it held both" "n/a"
row "the exam's four tests took, s" "$(figure exam_seconds)" "-" "n/a"
for screen in MainMenu DailyExam Instructions DailyExamResults ChartView ReportCard Stamps ChartSelect; do
    label="CPU, $screen still, %"
    [ $screen = MainMenu ] && label="CPU, main menu, owl bobbing, %"
    row "$label" "$(figure still_$screen)" "bare SDL window idle, %" "$(figure bare_cpu)"
    [ $screen = ChartView ] || [ $screen = ChartSelect ] \
        || row "$label" "$(figure still_$screen)" "bare SDL, 10 small frames/s, %" "$(figure bare_frames_cpu)"
done
