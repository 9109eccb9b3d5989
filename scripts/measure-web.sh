#!/usr/bin/env bash
# Measures the web page in headless Chromium: the site's size gzipped, the first frame, the longest
# frame while the computer plays itself at Hard, and the wasm memory after 20 computer-against-computer
# matches. Prints the figures and the goals beside them. Usage: measure-web.sh [matches]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh build
python3 tests/web/measure.py "${CHECKERS_WEB_BUILD_DIR:-build-web}/site" "${1:-20}"
