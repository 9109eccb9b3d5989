#!/usr/bin/env bash
# Screenshots of the game for docs/screenshots: the menu, the consent panel, a match, the win panel
# and the shop in portrait; the menu and a match in landscape and on a 4:3 tablet; the menu in Spanish;
# the last move's tint and the must-capture marks on each board theme; a capture half way through its
# glide; the question before a match under way is left. Each is taken from
# the real game in a virtual display (Xvfb), reached with real clicks; also the offer of a rewarded
# video and the house video itself; who plays each side, and the end panel's line for the person.
# Usage: screenshots.sh [output folder] (CHECKERS_BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-docs/screenshots}")
bash scripts/deps.sh window
# CHECKERS_GAME names a game already built; otherwise it is built in CHECKERS_BUILD_DIR.
game=${CHECKERS_GAME:-}
if [ -z "$game" ]; then
    build=${CHECKERS_BUILD_DIR:-build}
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja
    fi
    cmake --build "$build" -j"$(nproc)" --target checkers
    game=$build/src/desktop/checkers
fi
game=$(realpath "$game")
mkdir -p "$out"
# shellcheck source=tests/window/xvfb.sh
source "$root/tests/window/xvfb.sh"
window_begin
display_start 1920x1200

portrait=--size=540x960
landscape=--size=960x540
settle() { sleep "${1:-1.2}"; }

echo "consent and menu (portrait)"
player_reset
game_start "$game" "$portrait"
wait_for "the consent panel" has_object _consentPanel
settle
screenshot "$out/consent-portrait.png"
click_object _yesiagree
wait_for "the menu" lacks_object _consentPanel
settle
screenshot "$out/menu-portrait.png"

echo "shop (portrait)"
click_object _board2Toggle
wait_for "the shop panel" has_object _shopPanel
settle
screenshot "$out/shop-portrait.png"

echo "rewarded video (portrait): too few coins for the theme, so the offer of a video"
click_object UnlockItem
wait_for "the offer of a video" has_object _rewardMenu
settle
screenshot "$out/offer-portrait.png"
click_object _yesCoin
wait_for "the video" has_object houseVideo
settle 2
screenshot "$out/video-portrait.png"
click_object houseVideoClose
wait_for "the video to close" lacks_object houseVideo
if has_object _shopPanel; then
    click_object CloseShopPanel
    wait_for "the shop panel to close" lacks_object _shopPanel
fi

echo "match (portrait)"
click_object GoToGameScene
wait_for "the match" scene_is 1
wait_for "the board" board_squares
# shellcheck disable=SC2046
click_at $(square_centre 6 3)
settle
screenshot "$out/match-portrait.png"
game_stop

echo "menu and match (landscape)"
player_prefs CONSENT 1
game_start "$game" "$landscape"
wait_for "the menu" has_object GoToGameScene
settle
screenshot "$out/menu-landscape.png"
click_object GoToGameScene
wait_for "the match" scene_is 1
wait_for "the board" board_squares
settle 1.5
screenshot "$out/match-landscape.png"
game_stop

echo "menu and match on a tablet held wide (4:3)"
player_prefs CONSENT 1
game_start "$game" --size=1024x768
wait_for "the menu" has_object GoToGameScene
settle
screenshot "$out/menu-tablet.png"
click_object GoToGameScene
wait_for "the match" scene_is 1
wait_for "the board" board_squares
# shellcheck disable=SC2046
click_at $(square_centre 6 3)
settle
screenshot "$out/match-tablet.png"
game_stop

echo "menu in Spanish (portrait)"
player_prefs CONSENT 1
LANGUAGE=es LANG=es_ES.UTF-8 game_start "$game" "$portrait"
wait_for "the menu" has_object GoToGameScene
settle
screenshot "$out/menu-es-portrait.png"
game_stop

echo "marks on every board theme (portrait): two people, a step each, and Bottom must capture"
for theme in 1 2 3 4; do
    player_prefs CONSENT 1 PLAYERTOP 0 BOARD2 1 BOARD3 1 BOARD4 1
    game_start "$game" "$portrait"
    wait_for "the menu" has_object GoToGameScene
    if [ "$theme" != 1 ]; then
        click_object "_board${theme}Toggle"
        settle 0.3
    fi
    click_object GoToGameScene
    wait_for "the match" scene_is 1
    wait_for "the board" board_squares
    settle 0.5
    for square in "6 3" "5 4" "3 6" "4 5"; do
        # shellcheck disable=SC2046,SC2086
        click_at $(square_centre $square)
        settle 0.3
    done
    settle 0.5
    screenshot "$work/marks$theme.png"
    game_stop
done
# The four boards side by side, cut below the top bar and above the turn box.
convert "$work/marks1.png" "$work/marks2.png" "$work/marks3.png" "$work/marks4.png" \
    -crop 540x480+0+60 +repage +append -resize 50% "$out/match-marks-themes.png"

echo "a capture gliding (portrait): the clock ten times slower, so the glide lasts 1.5 s"
player_prefs CONSENT 1 PLAYERTOP 0
CHECKERS_CLOCK_RATE=0.1 game_start "$game" "$portrait"
wait_for "the menu" has_object GoToGameScene
click_object GoToGameScene
WAIT_SECONDS=30 wait_for "the match" scene_is 1
WAIT_SECONDS=30 wait_for "the board" board_squares
settle 1
for square in "6 3" "5 4" "3 6" "4 5" "5 4"; do
    # shellcheck disable=SC2046,SC2086
    click_at $(square_centre $square)
    settle 2
done
# shellcheck disable=SC2046
click_at $(square_centre 3 6)
settle 0.6
screenshot "$out/match-glide-portrait.png"
echo "the question before leaving a match under way (portrait)"
click_object RequestToGoBack
wait_for "the question" has_object _leaveYes
settle 1
screenshot "$out/leave-portrait.png"
game_stop

echo "win panel (portrait): the computer against itself, on a fast clock"
# A match of kings chasing each other ends in a draw by now, but a slow one may still outlast the
# wait; such a game is left for a fresh one, which the window starts with another seed.
ended=""
for _ in 1 2 3 4; do
    player_prefs CONSENT 1 PLAYERTOP 1 PLAYERBOTTOM 3
    CHECKERS_CLOCK_RATE=40 game_start "$game" "$portrait"
    wait_for "the menu" has_object GoToGameScene
    click_object GoToGameScene
    if WAIT_SECONDS=90 wait_for_quietly has_object winPanel; then
        ended=yes
        break
    fi
    game_stop
done
[ -n "$ended" ] || fail "no match of four came to an end"
settle 1.5
screenshot "$out/win-portrait.png"
game_stop

echo "who plays, and the end panel's line for the person (portrait): Master on top, then resigning"
player_prefs CONSENT 1 PLAYERTOP 4 PLAYERBOTTOM 0
game_start "$game" "$portrait"
wait_for "the menu" has_object GoToGameScene
click_object GoToGameScene
wait_for "the match" scene_is 1
wait_for "the board" board_squares
settle
screenshot "$out/match-players-portrait.png"
click_object RequestResign
wait_for "the question" has_object _resignPanel
click_object ConfirmResign
wait_for "the end panel" has_object winPanel
settle 1.5
screenshot "$out/end-panel-portrait.png"
game_stop

ls -l "$out"
