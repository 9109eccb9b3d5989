#!/usr/bin/env bash
# CI: the web page built with emscripten and played end to end in headless Chromium through
# chromedriver (touches on a phone-sized page). Installs what is missing; CHECKERS_WEB_BUILD_DIR picks
# the build folder (build-web by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh build
python3 tests/web/e2e.py "${CHECKERS_WEB_BUILD_DIR:-build-web}/site"
