#!/usr/bin/env bash
# Builds the game and starts it in a window. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play

build=${CHECKERS_BUILD_DIR:-build}
# A new build folder is made for play; one that exists keeps its own settings (the tests share it).
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$(nproc)" --target checkers
exec "$build/src/desktop/checkers" "$@"
