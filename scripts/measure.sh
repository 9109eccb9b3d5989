#!/usr/bin/env bash
# Measures the real game in a virtual display (Xvfb, software drawing): the time from start to the
# first frame, the CPU an idle match uses over 10 s, the resident memory, and the longest frame while
# the computer plays itself at Hard. Prints the figures and the goals beside them.
# Usage: measure.sh (CHECKERS_BUILD_DIR picks the build folder; a Release build is made by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/deps.sh window
# CHECKERS_GAME names a game already built; otherwise it is built in CHECKERS_BUILD_DIR.
game=${CHECKERS_GAME:-}
if [ -z "$game" ]; then
    build=${CHECKERS_BUILD_DIR:-build-release}
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHECKERS_BUILD_BENCH=OFF
    fi
    cmake --build "$build" -j"$(nproc)" --target checkers
    game=$build/src/desktop/checkers
fi
game=$(realpath "$game")
# shellcheck source=tests/window/xvfb.sh
source "$root/tests/window/xvfb.sh"
window_begin
display_start

stat_of() { awk -v k="$1" '$1 == k { print $2 }' "$work/stats"; }
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

echo "== time from start to the first frame (5 starts of a returning player)"
# Inside: from main() to the first frame shown. Outside: from the launch to the first frame's layout
# listing appearing, which adds starting the process and loading its libraries.
firsts=()
outsides=()
for run in 1 2 3 4 5; do
    player_prefs CONSENT 1
    rm -f "$work/layout"
    launched=$(date +%s%N)
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" CHECKERS_DUMP_LAYOUT="$work/layout" \
        CHECKERS_STATS="$work/stats" SDL_AUDIODRIVER=dummy "$game" --size=540x960 >/dev/null 2>&1 &
    game_pid=$!
    for _ in $(seq 5000); do
        [ -e "$work/layout" ] && break
        sleep 0.001
    done
    outsides+=("$(( ($(date +%s%N) - launched) / 1000000 ))")
    game_stop
    firsts+=("$(stat_of first_frame_ms)")
done
median_worst() {
    sort -n | awk -v what="$1" '{ v[NR] = $1 } END {
        printf "%s: median %.1f ms, worst %.1f ms (goal under 150 ms)\n", what, v[int((NR + 1) / 2)], v[NR] }'
}
printf '%s\n' "${firsts[@]}" | median_worst "first frame, from main()"
printf '%s\n' "${outsides[@]}" | median_worst "first frame, from the launch (measured outside)"

echo "== an idle match: a person to move, nothing happening"
player_prefs CONSENT 1
game_start "$game" --size=540x960
wait_for "the menu" has_object GoToGameScene
click_object GoToGameScene
wait_for "the match" scene_is 1
sleep 2
before=$(cpu_ticks)
sleep 10
after=$(cpu_ticks)
echo "$before $after $ticks" | awk '{ printf "idle match CPU: %.2f%% of a core over 10 s (goal under 1%%)\n", ($2 - $1) * 100 / ($3 * 10) }'
awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB\n", $1, $2 / 1024 }' "/proc/$game_pid/status"
echo "(goal: resident memory under 60 MB)"
game_stop

echo "== the computer against itself at Hard, 20 s"
player_prefs CONSENT 1 PLAYERTOP 3 PLAYERBOTTOM 3
CHECKERS_STATS="$work/stats" game_start "$game" --size=540x960
wait_for "the menu" has_object GoToGameScene
click_object GoToGameScene
wait_for "the match" scene_is 1
sleep 20
awk '/^VmHWM/ { printf "peak resident memory while playing: %.1f MB\n", $2 / 1024 }' "/proc/$game_pid/status"
game_stop
echo "longest frame: $(stat_of longest_frame_ms) ms over $(stat_of frames_drawn) drawn frames (goal under 16 ms)"
