#!/usr/bin/env bash
# The game as a web page: installs what is missing (Debian's emscripten; chromium and its driver for
# the page's tests), builds the site into build-web/site/ and serves it on http://127.0.0.1:8080/.
# Usage: web.sh          build and serve: on this computer at http://127.0.0.1:8080/, and to phones and
#                        tablets on the same network at this computer's address (CHECKERS_WEB_HOST=127.0.0.1
#                        keeps it to this computer; CHECKERS_WEB_PORT picks another port)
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

# Only the built site is served, read-only: the page, its programs, the manifest, the icons and the
# service worker.
host=${CHECKERS_WEB_HOST:-0.0.0.0}
port=${CHECKERS_WEB_PORT:-8080}
echo "Serving the game on http://127.0.0.1:$port/ (Ctrl+C stops)"
if [ "$host" = 0.0.0.0 ]; then
    for address in $(hostname -I 2>/dev/null); do
        case "$address" in *:*) ;; *) echo "  on a phone on the same network: http://$address:$port/" ;; esac
    done
fi
# Served as a static host serves it: gzipped, the hashed files kept for good, the page asked again.
exec python3 scripts/site_server.py "$build/site" "$port" "$host"
