#!/usr/bin/env bash
# The game for friends on different devices: installs what is missing, builds the web page and
# checkers-server, and serves both on http://127.0.0.1:8080/ (the game's socket at /ws).
# Usage: serve.sh [checkers-server options]   e.g. --host 0.0.0.0 for phones on the same network,
#                                             --port N, --db FILE (--help lists them)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh server
bash scripts/web.sh build

build=${CHECKERS_SERVER_BUILD_DIR:-build-server}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHECKERS_BUILD_BENCH=OFF
fi
cmake --build "$build" -j"$(nproc)" --target checkers-server
site=${CHECKERS_WEB_BUILD_DIR:-build-web}/site
exec "$build/src/server/checkers-server" --host 127.0.0.1 --port 8080 --site "$site" "$@"
