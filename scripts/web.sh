#!/usr/bin/env bash
# The game as a web page: installs what is missing (Debian's emscripten; chromium and its driver for
# the page's tests), builds the site into build-web/site/ and serves it on http://127.0.0.1:8080/.
# Usage: web.sh          build and serve (CHECKERS_WEB_HOST=0.0.0.0 lets a phone on the network in)
#        web.sh build    only build
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-serve}
case "$what" in
    build | serve) ;;
    *) echo "usage: web.sh [build]" >&2; exit 2 ;;
esac
bash scripts/deps.sh web

# emcc runs its JavaScript tools on node and needs Debian's node modules (acorn); a node that is not
# Debian's does not look there by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
build=${CHECKERS_WEB_BUILD_DIR:-build-web}
if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$(nproc)"
echo "The site is in $build/site/"
[ "$what" = build ] && exit 0

host=${CHECKERS_WEB_HOST:-127.0.0.1}
port=${CHECKERS_WEB_PORT:-8080}
echo "Serving the game on http://$host:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind "$host" --directory "$build/site"
