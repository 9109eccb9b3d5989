#!/usr/bin/env bash
# CI: the real game in a virtual display (Xvfb), clicked through with real X events (xdotool) and
# checked from screenshots. Usage: ci-window.sh (CHECKERS_BUILD_DIR picks the build folder; by default
# the one the test command builds).
set -euo pipefail
cd "$(dirname "$0")/.."
# A sanitizer build's leak check leaves out what libraries outside the game keep till exit.
case "${LSAN_OPTIONS:-}" in
*suppressions=*) ;;
*) export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" ;;
esac
bash scripts/deps.sh window

# CHECKERS_GAME names a game already built; otherwise it is built in CHECKERS_BUILD_DIR.
game=${CHECKERS_GAME:-}
if [ -z "$game" ]; then
    build=${CHECKERS_BUILD_DIR:-build-test}
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja
    fi
    cmake --build "$build" -j"$(nproc)" --target checkers
    game=$build/src/desktop/checkers
fi
game=$(realpath "$game")
bash tests/window/e2e.sh "$game"
