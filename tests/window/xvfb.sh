# Helpers for driving the real game under a virtual X display, sourced by the window scripts.
#
# The game is started with CHECKERS_DUMP_LAYOUT, which makes it list at every drawn frame each drawn
# object as "number parent name x y width height widgets... [text words]" (window points), below a
# header "screen W H scene N". Clicks are real X events from xdotool; colours come from screenshots.

work=""
xvfb_pid=""
game_pid=""
window=""

# A private folder for one run: config, state, layout listing, screenshots.
window_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/checkers-window.XXXXXX")
    trap window_end EXIT
}

window_end() {
    game_stop || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
    if [ -n "$work" ] && [ -z "${KEEP_WINDOW_WORK:-}" ]; then
        rm -rf "$work"
    fi
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$work" ] && [ -f "$work/layout" ]; then
        echo "--- last layout:" >&2
        head -c 4000 "$work/layout" >&2
    fi
    exit 1
}

# Starts Xvfb on a free display number and exports DISPLAY.
display_start() {
    local size=${1:-1280x1024}
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "$work/display")"
}

# game_start BINARY [args...]: a fresh player's first start (new config and state folders).
game_start() {
    local binary=$1
    shift
    mkdir -p "$work/config" "$work/state"
    rm -f "$work/layout"
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" CHECKERS_DUMP_LAYOUT="$work/layout" \
        SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$binary" "$@" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    wait_for "the first frame" test -s "$work/layout"
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
    [ -n "$window" ] || fail "no window of the game's"
}

# Closes the window as the window manager's close button would (SDL turns the signal into a quit).
game_stop() {
    if [ -n "$game_pid" ]; then
        kill -TERM "$game_pid" 2>/dev/null || true
        local status=0
        wait "$game_pid" 2>/dev/null || status=$?
        game_pid=""
        return "$status"
    fi
}

# wait_for WHAT COMMAND...: up to WAIT_SECONDS (10) for the command to succeed.
wait_for() {
    local what=$1
    shift
    wait_for_quietly "$@" || fail "timed out waiting for $what"
}

# wait_for_quietly COMMAND...: the same wait, but false instead of a failure when the time runs out.
wait_for_quietly() {
    local tries=$(( ${WAIT_SECONDS:-10} * 20 ))
    for _ in $(seq "$tries"); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

scene_is() {
    head -1 "$work/layout" | grep -q " scene $1\$"
}

# The line of the first drawn object with this name (empty when none).
object_line() {
    awk -v n="$1" 'NR > 1 && $3 == n { print; exit }' "$work/layout"
}

has_object() {
    [ -n "$(object_line "$1")" ]
}

# Centre of a named object, "x y".
object_centre() {
    local line
    line=$(object_line "$1")
    [ -n "$line" ] || fail "no object named $1 is drawn"
    echo "$line" | awk '{ printf "%d %d\n", $4 + $6 / 2, $5 + $7 / 2 }'
}

click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

click_object() {
    # shellcheck disable=SC2046
    click_at $(object_centre "$1")
}

# The board: the drawn object with 64 drawn children, the squares in reading order from the top-left
# (the grid fills its cells so). Prints one line per square: "row column x y w h pieces", where pieces
# counts the square's drawn children.
board_squares() {
    awk 'NR > 1 { parent[$1] = $2; line[$1] = $0; kids[$2]++ }
         END {
             board = -1
             for (id in kids) if (kids[id] == 64 && id != -1) board = id
             if (board < 0) exit 1
             n = 0
             for (id = 0; id in line; id++) {
                 if (parent[id] != board) continue
                 split(line[id], f, " ")
                 printf "%d %d %d %d %d %d %d\n", int(n / 8) + 1, n % 8 + 1, f[4], f[5], f[6], f[7], kids[id] + 0
                 n++
             }
         }' "$work/layout"
}

square_line() {
    board_squares | awk -v r="$1" -v c="$2" '$1 == r && $2 == c { print; exit }'
}

square_centre() {
    square_line "$1" "$2" | awk '{ printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2 }'
}

square_has_piece() {
    [ "$(square_line "$1" "$2" | awk '{ print $7 }')" -gt 0 ]
}

# Which dark squares hold a piece, as "row,column" words.
occupied() {
    board_squares | awk '$7 > 0 { printf "%d,%d ", $1, $2 }'
}

screenshot() {
    import -window "$window" "$1"
}

# colour_at PNG X Y: the mean colour of the 5 x 5 pixels around a point, "r g b" in 0..255.
colour_at() {
    convert "$1" -crop "5x5+$(( $2 - 2 ))+$(( $3 - 2 ))" +repage -scale 1x1\! -format \
        "%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]" info:
}

# colour_distance "r g b" "r g b"
colour_distance() {
    echo "$1 $2" | awk '{ printf "%d\n", sqrt(($1-$4)^2 + ($2-$5)^2 + ($3-$6)^2) }'
}

lacks_object() {
    [ -z "$(object_line "$1")" ]
}

# A new player again: empty config and state folders.
player_reset() {
    rm -rf "$work/config" "$work/state"
    mkdir -p "$work/config/checkers" "$work/state"
}

# player_prefs KEY VALUE...: a player who has played before, with these stored values.
player_prefs() {
    player_reset
    {
        echo "# checkers preferences 1"
        while [ $# -ge 2 ]; do
            echo "$1 $2"
            shift 2
        done
        echo "# end"
    } >"$work/config/checkers/preferences"
}
