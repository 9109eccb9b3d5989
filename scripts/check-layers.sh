#!/usr/bin/env bash
# Every include of the game's folders runs down their order (cmake/GameLayers.cmake); names each one
# that runs up. The build runs the same check.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -DSOURCE_DIR="$(pwd)/src" -P cmake/CheckLayers.cmake
echo "the game's folders include only the folders below them"
