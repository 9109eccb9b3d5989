#!/usr/bin/env bash
# Measures the web page in headless Chromium: the site's size gzipped, the first frame, the longest
# frame while the computer plays itself at Hard, and the wasm memory after 20 computer-against-computer
# matches. Prints the figures and the goals beside them.
# Usage: measure-web.sh [matches]
#        measure-web.sh --against OTHER_SITE   the phone table of this build and of another built site
#                                              (a change's before), measured in one run
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh build
site="${CHECKERS_WEB_BUILD_DIR:-build-web}/site"
if [ "${1:-}" = --against ]; then
    python3 tests/web/measure.py "$site" --against "${2:?measure-web.sh --against needs a site folder}"
else
    python3 tests/web/measure.py "$site" "${1:-20}"
fi
