#!/usr/bin/env bash
# End to end: the real game in a virtual display, played with real clicks, as a new player would.
# Usage: e2e.sh path/to/checkers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${1:?usage: e2e.sh path/to/checkers}")
# shellcheck source=tests/window/xvfb.sh
source "$here/xvfb.sh"

window_begin

echo "-- the program's own conventions: --help, --version, and no display"
"$game" --help | grep -q -- "--fullscreen" || fail "--help does not describe the options"
"$game" --version | grep -q "^checkers " || fail "--version does not name the program"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/none" XDG_STATE_HOME="$work/none" \
    SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>"$work/nodisplay.err" || status=$?
[ "$status" -eq 2 ] || fail "with no display the exit status is $status, not 2"
grep -q "^checkers: no display" "$work/nodisplay.err" || fail "no clear line for no display: $(cat "$work/nodisplay.err")"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] || fail "more than one line for no display: $(cat "$work/nodisplay.err")"
status=0
DISPLAY=:9999 XDG_CONFIG_HOME="$work/none" XDG_STATE_HOME="$work/none" SDL_AUDIODRIVER=dummy "$game" \
    >/dev/null 2>"$work/baddisplay.err" || status=$?
[ "$status" -eq 2 ] || fail "with a display that is not there the exit status is $status, not 2"
grep -q "^checkers: no display" "$work/baddisplay.err" || fail "no clear line for a missing display"

display_start

echo '<?xml version="1.0"?><fontconfig></fontconfig>' >"$work/nofonts.conf"
status=0
FONTCONFIG_FILE="$work/nofonts.conf" XDG_CONFIG_HOME="$work/none" XDG_STATE_HOME="$work/none" \
    SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>"$work/nofont.err" || status=$?
[ "$status" -eq 2 ] || fail "with no font the exit status is $status, not 2"
grep -q "^checkers: no font" "$work/nofont.err" || fail "no clear line for no font: $(cat "$work/nofont.err")"

game_start "$game" --size=540x960
screen_is() { head -1 "$work/layout" | grep -q "^screen $1 $2 "; }
# The game handles input in the order it comes: once F11, pressed after some clicks, has filled the
# screen and given the window back its size, those clicks have been handled too.
clicks_handled() {
    xdotool key --window "$window" F11
    wait_for "full screen" screen_is 1280 1024
    xdotool key --window "$window" F11
    wait_for "the window's own size" screen_is "$1" "$2"
}
prefs="$work/config/checkers/preferences"

echo "-- first start: the consent panel takes the clicks meant for the menu beneath it"
wait_for "the consent panel" has_object _consentPanel
wait_for "the play control" has_object GoToGameScene
has_object _storageNotice && fail "the menu says the progress cannot be saved, on a fresh start"
click_object GoToGameScene
echo "-- F11 fills the screen and gives the window back its size"
clicks_handled 540 960
scene_is 0 || fail "a click on the consent panel's backdrop reached the play control"
has_object _consentPanel || fail "the consent panel went away without an answer"

echo "-- the consent answer closes it, is saved at once, and play starts a match"
click_object _yesiagree
wait_for "the consent panel to close" lacks_object _consentPanel
answer_saved() { grep -q '^CONSENTGIVEN 1$' "$prefs"; }
wait_for "the consent answer in the preference file while the game runs" answer_saved

click_object GoToGameScene
wait_for "the match scene" scene_is 1
wait_for "the board" board_squares
wait_for "the pieces" square_has_piece 6 1

echo "-- a move by two clicks: Bottom's man on row 6, column 1 to row 5, column 2"
square_has_piece 5 2 && fail "row 5, column 2 is taken at the start"
top_before=$(occupied | tr ' ' '\n' | awk -F, '$1 <= 4' | tr '\n' ' ')
screenshot "$work/before.png"
# shellcheck disable=SC2046
click_at $(square_centre 6 1)
# shellcheck disable=SC2046
click_at $(square_centre 5 2)
wait_for "the piece on its new square" square_has_piece 5 2
square_has_piece 6 1 && fail "the piece is still on its old square"
# The piece glides there for 0.15 s; the computer's reply waits 0.8 s.
sleep 0.35
screenshot "$work/after.png"

# From the pixels: the old square no longer shows the piece but the last move's tint, lighter than the
# bare dark colour it had where no piece stood, and the new square shows the piece as it looked before.
read -r fx fy <<<"$(square_centre 6 1)"
read -r tx ty <<<"$(square_centre 5 2)"
bare=$(colour_at "$work/before.png" "$tx" "$ty")
piece=$(colour_at "$work/before.png" "$fx" "$fy")
left=$(colour_at "$work/after.png" "$fx" "$fy")
landed=$(colour_at "$work/after.png" "$tx" "$ty")
echo "   bare square ($bare), piece ($piece); after: old square ($left), new square ($landed)"
[ "$(colour_distance "$bare" "$piece")" -gt 60 ] || fail "piece and square look alike; nothing to check"
[ "$(colour_distance "$left" "$piece")" -gt 60 ] || fail "the old square still shows the piece"
[ "$(colour_distance "$left" "$bare")" -gt 20 ] || fail "the old square does not show the last move's tint"
[ "$(colour_distance "$landed" "$piece")" -lt 30 ] || fail "the new square does not show the piece"

echo "-- the computer replies (Top, on the Easy level by default)"
top_moved() {
    local now
    now=$(occupied | tr ' ' '\n' | awk -F, '$1 <= 4' | tr '\n' ' ')
    [ "$now" != "$top_before" ]
}
WAIT_SECONDS=15 wait_for "the computer's reply" top_moved
# Its piece glides to its square for 0.15 s.
sleep 0.35
screenshot "$work/reply.png"
changed=0
for row in 1 2 3 4; do
    for column in 1 2 3 4 5 6 7 8; do
        [ $(( (row + column) % 2 )) -eq 1 ] || continue
        read -r x y <<<"$(square_centre "$row" "$column")"
        a=$(colour_at "$work/after.png" "$x" "$y")
        b=$(colour_at "$work/reply.png" "$x" "$y")
        [ "$(colour_distance "$a" "$b")" -gt 60 ] && changed=$((changed + 1))
    done
done
[ "$changed" -ge 2 ] || fail "the reply did not show on the screen ($changed squares changed)"

echo "-- turned to landscape, the match lays itself out again: the board beside the controls"
xdotool windowsize "$window" 960 540
wait_for "the landscape layout" screen_is 960 540
read -r _ _ bx by bw bh _ <<<"$(square_line 8 8)"
[ $((bx + bw)) -le 720 ] || fail "the board does not stand at the side in landscape (square 8,8 ends at $((bx + bw)))"
[ $((by + bh)) -le 540 ] || fail "the board does not fit the landscape window"
square_has_piece 5 2 || fail "the position changed when the window turned"

echo "-- Escape does what a phone's back gesture does: in a match under way it asks first"
position=$(occupied)
xdotool key --window "$window" Escape
wait_for "the question before leaving" has_object _leaveYes
xdotool key --window "$window" Escape
wait_for "the question to close" lacks_object _leaveYes
scene_is 1 || fail "closing the question left the match"
xdotool key --window "$window" Escape
wait_for "the question again" has_object _leaveYes
click_object _leaveYes
wait_for "the menu after leaving" scene_is 0

echo "-- the match left for the menu, and killed in the middle, goes on where it was at the next start"
wait_for "the control that continues the match" has_object ResumeMatch
click_object ResumeMatch
wait_for "the match scene" scene_is 1
wait_for "the pieces" square_has_piece 5 2
[ "$(occupied)" = "$position" ] || fail "the continued match shows another position: $(occupied), not $position"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
game_start "$game" --size=540x960
wait_for "the control that continues the match after the kill" has_object ResumeMatch
has_object _consentPanel && fail "the consent answer did not outlive the kill"
click_object ResumeMatch
wait_for "the match scene" scene_is 1
wait_for "the pieces" square_has_piece 5 2
[ "$(occupied)" = "$position" ] || fail "after the kill the match shows another position: $(occupied), not $position"
xdotool key --window "$window" Escape
wait_for "the question before leaving again" has_object _leaveYes
click_object _leaveYes
wait_for "the menu after leaving" scene_is 0

echo "-- closing the window keeps the preferences"
game_stop || fail "the game did not exit cleanly when its window was closed"
[ -f "$prefs" ] || fail "no preference file after closing"
grep -q '^CONSENTGIVEN 1$' "$prefs" || fail "the consent answer was not kept: $(cat "$prefs")"

echo "-- a preference file that cannot be read is left as it is, and the menu says so"
player_reset
mkdir -p "$prefs/inside"
listing() { find "$prefs" -printf '%p %s %T@\n' | sort; }
as_found=$(listing)
game_start "$game" --size=540x960
wait_for "the menu's line that progress is not saved" has_object _storageNotice
grep -q "^checkers: Cannot read the preference file" "$work/game.err" ||
    fail "nothing said on the terminal: $(cat "$work/game.err")"
wait_for "the consent panel" has_object _consentPanel
click_object _nothankyou
wait_for "the consent panel to close" lacks_object _consentPanel
screenshot "$work/unreadable.png"
game_stop || fail "the game did not exit cleanly"
[ "$(listing)" = "$as_found" ] || fail "the unreadable file was changed: $(listing)"
[ "$(ls "$work/config/checkers" | tr '\n' ' ')" = "preferences preferences.lock " ] ||
    fail "something was written beside the unreadable file: $(ls "$work/config/checkers")"

echo "-- an open panel over the board takes the clicks meant for the pieces beneath it"
# The computer against itself on a fast clock, to reach the end of a match and its win panel. A click
# on a piece while the computer is to move writes "Its not your turn!" to the log; once the win panel
# is up, the same click must not reach the piece.
player_prefs CONSENT 1 PLAYERTOP 3 PLAYERBOTTOM 1
CHECKERS_CLOCK_RATE=40 game_start "$game" --size=540x960
log="$work/state/checkers/checkers.log"
turn_lines() { grep -c "Its not your turn!" "$log" 2>/dev/null || true; }
wait_for "the menu" has_object GoToGameScene

echo "-- a second copy of the game says that the game is already running, and ends with status 3"
before_second=$(cat "$prefs")
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy "$game" \
    >/dev/null 2>"$work/second.err" &
second_pid=$!
notice=$(timeout 10 xdotool search --sync --onlyvisible --pid "$second_pid" 2>/dev/null | head -1)
[ -n "$notice" ] || fail "the second copy showed no notice"
import -window "$notice" "$work/notice.png"
[ "$(convert "$work/notice.png" -format "%k" info:)" -gt 2 ] || fail "the notice shows no text"
# A click beside its Close control leaves it open; Close (centred under the text) closes it.
xdotool mousemove --window "$notice" 20 20 click 1
sleep 0.5
kill -0 "$second_pid" 2>/dev/null || fail "a click beside Close closed the notice"
xdotool mousemove --window "$notice" 270 202 click 1
status=0
wait "$second_pid" || status=$?
[ "$status" -eq 3 ] || fail "the second copy's exit status is $status, not 3"
grep -q "^checkers: the game is already running" "$work/second.err" ||
    fail "the second copy said nothing on the terminal: $(cat "$work/second.err")"
[ "$(cat "$prefs")" = "$before_second" ] || fail "the second copy changed the preferences"
# Escape closes it as well, with the same status.
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy "$game" \
    >/dev/null 2>"$work/second.err" &
second_pid=$!
notice=$(timeout 10 xdotool search --sync --onlyvisible --pid "$second_pid" 2>/dev/null | head -1)
[ -n "$notice" ] || fail "the second copy showed no notice the second time"
xdotool windowfocus --sync "$notice" 2>/dev/null || true
xdotool key --window "$notice" Escape
status=0
wait "$second_pid" || status=$?
[ "$status" -eq 3 ] || fail "after Escape the second copy's exit status is $status, not 3"
click_object GoToGameScene
wait_for "the match scene" scene_is 1
wait_for "the pieces" square_has_piece 1 2
# shellcheck disable=SC2046
click_at $(square_centre 1 2)
reached() { [ "$(turn_lines)" -ge 1 ]; }
wait_for "the click to reach a piece" reached
# A match that has not ended in a minute (kings may chase each other a while before a draw) is left
# with Escape and started again.
for attempt in 1 2 3; do
    WAIT_SECONDS=60 wait_for_quietly has_object winPanel && break
    [ "$attempt" -lt 3 ] || fail "three matches of the computer against itself did not end"
    echo "   (match $attempt went on for a minute; another one)"
    xdotool key --window "$window" Escape
    wait_for "the question before leaving" has_object _leaveYes
    click_object _leaveYes
    wait_for "the menu" scene_is 0
    click_object GoToGameScene
    wait_for "the match scene" scene_is 1
done
before=$(turn_lines)
read -r px py pw ph <<<"$(object_line winPanel | awk '{ print $4, $5, $6, $7 }')"
clicked=0
while read -r row column x y w h pieces; do
    cx=$((x + w / 2))
    cy=$((y + h / 2))
    if [ "$pieces" -gt 0 ] && [ "$cx" -ge "$px" ] && [ "$cx" -lt $((px + pw)) ] && [ "$cy" -ge "$py" ] &&
        [ "$cy" -lt $((py + ph)) ]; then
        click_at "$cx" "$cy"
        clicked=$((clicked + 1))
    fi
done < <(board_squares)
[ "$clicked" -gt 0 ] || fail "no piece lies under the win panel to click on"
clicks_handled 540 960
[ "$(turn_lines)" -eq "$before" ] || fail "a click went through the win panel to a piece"
has_object winPanel || fail "the win panel went away"
echo "   $clicked clicks on pieces under the win panel reached none of them"
game_stop || fail "the game did not exit cleanly"

echo "PASS: the game plays in a real window"
