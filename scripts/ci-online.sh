#!/usr/bin/env bash
# Friends online, end to end: builds checkers-server and the load client, then plays rooms of two
# clients each through a real server on this computer, kills the server with SIGKILL halfway and
# starts it again; every client comes back with its seat token and every acknowledged hop must be
# there, none twice. Then the web page served by the server, played in headless Chromium against
# another page and against the window (in Xvfb).
# Usage: ci-online.sh [rooms]   (CI runs a small load; bench/ has the big one)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh server
bash scripts/deps.sh window
rooms=${1:-100}
build=${CHECKERS_BUILD_DIR:-build-test}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCHECKERS_WERROR="$werror" >/dev/null
cmake --build "$build" -j"$(nproc)" --target checkers-server checkers-online-load checkers
echo "-- $rooms rooms, 30 hops a client, no kill"
"$build/bench/checkers-online-load" --server "$build/src/server/checkers-server" --rooms "$rooms" --hops 30
echo "-- $rooms rooms, 30 hops a client, the server killed with SIGKILL halfway and started again"
"$build/bench/checkers-online-load" --server "$build/src/server/checkers-server" --rooms "$rooms" --hops 30 --kill
echo "-- the page served by the game server, in headless Chromium: two pages play, and a page plays the window"
bash scripts/web.sh build
python3 tests/web/online.py "$build/src/server/checkers-server" "${CHECKERS_WEB_BUILD_DIR:-build-web}/site" \
    "$build/src/desktop/checkers"
