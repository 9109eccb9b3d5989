#!/usr/bin/env bash
# Crash safety of the preference file: a purchase, a video's reward, settings changes and a match's
# prize, played by checkers-script, killed (SIGKILL) at every single step by which the store changes
# the disk, in turn: before each write into a file and before each rename. After each kill the file
# must read back whole, and hold exactly the state after one of the actions, never an earlier one
# than the kill before it: so coins never go down but by a purchase that unlocked its theme with them,
# an unlocked theme is never lost, and no setting comes back changed.
# Usage: kill-at-every-write.sh path/to/checkers-script
set -euo pipefail
driver=$(realpath "${1:?usage: kill-at-every-write.sh path/to/checkers-script}")
work=$(mktemp -d "${TMPDIR:-/tmp}/checkers-kills.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cat >"$work/actions" <<'EOF'
tap _lockBoard3
tap UnlockItem
tap _lockBoard2
wait 1
tap UnlockItem
tap _yesCoin
wait 5.1
tap houseVideoClose
tap _noBuy
tap _Togglemodekill
tap ChangeSound
tap _TogglebottomplayerComputerEasy
tap GoToGameScene
wait 300
EOF

start='CONSENT 1|CONSENTGIVEN 1|COINS 20'
# The states the file may be in, in the order the actions reach them: each a set of "KEY VALUE".
states=(
    "$start"
    'BOARD3 1|BOARDTHEME 3|CONSENT 1|CONSENTGIVEN 1|COINS 0'
    'BOARD3 1|BOARDTHEME 3|CONSENT 1|CONSENTGIVEN 1|COINS 2'
    'BOARD3 1|BOARDTHEME 3|CONSENT 1|CONSENTGIVEN 1|COINS 2|MUSTKILL 0'
    'BOARD3 1|BOARDTHEME 3|CONSENT 1|CONSENTGIVEN 1|COINS 2|MUSTKILL 0|SOUND 0'
    'BOARD3 1|BOARDTHEME 3|CONSENT 1|CONSENTGIVEN 1|COINS 2|MUSTKILL 0|PLAYERBOTTOM 1|SOUND 0'
    'BOARD3 1|BOARDTHEME 3|CONSENT 1|CONSENTGIVEN 1|COINS 3|MUSTKILL 0|PLAYERBOTTOM 1|SOUND 0'
)

# The file's entries as one sorted "KEY VALUE|..." line, after checking that it is whole: the header,
# entry lines only, and the end line.
read_state() {
    local file=$1
    [ "$(head -1 "$file")" = "# checkers preferences 1" ] || fail "no header in: $(cat "$file")"
    [ "$(tail -1 "$file")" = "# end" ] || fail "cut short: $(cat "$file")"
    sed '1d;$d' "$file" | grep -Ev '^[A-Za-z0-9_.-]+ -?[0-9]+$' >/dev/null && fail "a line that is no entry: $(cat "$file")"
    sed '1d;$d' "$file" | sort | paste -sd '|'
}

sorted() { tr '|' '\n' <<<"$1" | sort | paste -sd '|'; }

state_index() {
    local i
    for i in "${!states[@]}"; do
        if [ "$(sorted "${states[$i]}")" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

# The whole run, unkilled, must end in the last state; it tells the test the actions still do what
# the states above expect.
fresh() {
    rm -rf "$work/prefs"
    mkdir -p "$work/prefs"
    printf '# checkers preferences 1\n%s\n# end\n' "$(tr '|' '\n' <<<"$start")" >"$work/prefs/preferences"
}
fresh
"$driver" --seed 1 --prefs "$work/prefs/preferences" <"$work/actions" >/dev/null
last=$(state_index "$(read_state "$work/prefs/preferences")")
[ "$last" -eq $((${#states[@]} - 1)) ] || fail "the unkilled run ends in: $(cat "$work/prefs/preferences")"

reached=0
kills=0
for point in $(seq 1 1000); do
    fresh
    status=0
    # (The braces keep the shell's own report of the kill off the output.)
    { CHECKERS_KILL_AT_WRITE=$point "$driver" --seed 1 --prefs "$work/prefs/preferences" \
        <"$work/actions" >/dev/null 2>"$work/err"; } 2>/dev/null || status=$?
    if [ "$status" -eq 0 ]; then
        break  # past the last write step: the run went to its end
    fi
    [ "$status" -eq 137 ] || fail "kill point $point: exit status $status: $(cat "$work/err")"
    kills=$((kills + 1))
    state=$(read_state "$work/prefs/preferences")
    index=$(state_index "$state")
    [ "$index" -ge 0 ] || fail "kill point $point left a state no action makes: $state"
    [ "$index" -ge "$reached" ] || fail "kill point $point went back from state $reached to $index: $state"
    reached=$index
    # The next start finds no damage and cleans up after the kill.
    "$driver" --prefs "$work/prefs/preferences" <<<"pref COINS" >/dev/null 2>"$work/err"
    [ ! -s "$work/err" ] || fail "kill point $point: the next start said: $(cat "$work/err")"
    leftover=$(find "$work/prefs" -name '*.tmp.*' | wc -l)
    [ "$leftover" -eq 0 ] || fail "kill point $point: $leftover temporary files left after the next start"
done
[ "$kills" -ge "${#states[@]}" ] || fail "only $kills kill points: the store no longer counts its steps"
echo "PASS: $kills kill points, each left a whole file in one of the ${#states[@]} states, in order"
