#!/usr/bin/env bash
# Builds the parser fuzzers with clang and runs each for a while. Usage: fuzz.sh [seconds per fuzzer]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang
bash scripts/deps.sh server
seconds=${1:-20}
build=${CHECKERS_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCHECKERS_FUZZ=ON -DCHECKERS_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target FenFuzz PdnFuzz PreferencesFuzz MessageFuzz MatchFuzz
for name in FenFuzz PdnFuzz PreferencesFuzz MessageFuzz MatchFuzz; do
    corpus=fuzz/corpus/${name%Fuzz}
    corpus=${corpus,,}
    # New inputs go to a scratch folder, not into the repository's seeds.
    scratch=$(mktemp -d)
    echo "$name:"
    "$build/fuzz/$name" -max_total_time="$seconds" "$scratch" "$corpus" 2>&1 | grep -E "Done|ERROR|SUMMARY"
    rm -rf "$scratch"
done
