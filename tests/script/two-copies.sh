#!/usr/bin/env bash
# Two copies on one preference file: while the first runs, a second one says the game is already
# running and ends with exit status 3, touching nothing; the first one's coins all stay.
# Usage: two-copies.sh path/to/checkers-script
set -euo pipefail
driver=$(realpath "${1:?usage: two-copies.sh path/to/checkers-script}")
work=$(mktemp -d "${TMPDIR:-/tmp}/checkers-copies.XXXXXX")
first=""
cleanup() {
    [ -z "$first" ] || kill "$first" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
prefs=$work/preferences
printf '# checkers preferences 1\nCONSENT 1\nCOINS 18\n# end\n' >"$prefs"

# The first copy reads its commands from a pipe that stays open until the test closes it.
mkfifo "$work/commands"
"$driver" --prefs "$prefs" <"$work/commands" >"$work/first.out" 2>"$work/first.err" &
first=$!
exec 3>"$work/commands"
echo "setpref COINS 19" >&3
echo "pref COINS" >&3
for _ in $(seq 200); do
    grep -q '^19$' "$work/first.out" && break
    sleep 0.05
done
grep -q '^19$' "$work/first.out" || fail "the first copy did not answer: $(cat "$work/first.err")"

status=0
"$driver" --prefs "$prefs" <<<"setpref COINS 36" >/dev/null 2>"$work/second.err" || status=$?
[ "$status" -eq 3 ] || fail "the second copy's exit status is $status, not 3"
grep -q "^checkers-script: the game is already running" "$work/second.err" ||
    fail "the second copy did not say so: $(cat "$work/second.err")"
grep -q '^COINS 19$' "$prefs" || fail "the second copy changed the file: $(cat "$prefs")"

echo "setpref COINS 20" >&3
exec 3>&-
wait "$first" || fail "the first copy failed: $(cat "$work/first.err")"
first=""
grep -q '^COINS 20$' "$prefs" || fail "the first copy's last coins were lost: $(cat "$prefs")"
# Once the first has ended, the next one runs.
[ "$("$driver" --prefs "$prefs" <<<"pref COINS")" = "20" ] || fail "the file is not free again"
echo "PASS: the second copy stopped with status 3 and the first kept its coins"
