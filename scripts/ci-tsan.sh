#!/usr/bin/env bash
# The tests whose code crosses threads (the house-ad network's worker, the engine's work queue, the
# advertising manager's hand-over to the main thread, the computer's search on a worker, the window's
# WebSocket client on its worker, the server's network threads around its Lobby, the pictures drawn on
# whichever thread asks first), built and run under ThreadSanitizer.
# Run from anywhere; it works in the repository root. Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

build=${CHECKERS_TSAN_BUILD_DIR:-build-tsan}
werror=OFF
[ -n "${CI:-}" ] && werror=ON

# The suites to run, by the names their tests are listed under, and the targets that hold them.
suites=(HouseAd Posting WorkerSearch Soak OnlineSession GameServer PictureTest ArtTest)
targets=(housead_tests engine_tests match_tests online_tests server_tests art_tests)
# The advertising manager's tests join in once their folder exists; their suites are read from the
# sources, so a new suite there is picked up without a change here.
if [ -f tests/ads/CMakeLists.txt ]; then
    target=$(sed -n 's/^[[:space:]]*add_executable(\([A-Za-z0-9_]*\).*/\1/p' tests/ads/CMakeLists.txt | head -n 1)
    [ -n "$target" ] && targets+=("$target")
    while IFS= read -r suite; do
        suites+=("$suite")
    done < <(sed -n 's/^TEST\(_F\|_P\)\?([[:space:]]*\([A-Za-z0-9_]*\).*/\2/p' tests/ads/*.cpp | sort -u)
fi
regex="^($(IFS='|'; echo "${suites[*]}"))[A-Za-z0-9_]*\\."

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHECKERS_WERROR="$werror" \
    -DCHECKERS_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_C_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" "$@"
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
# ThreadSanitizer cannot map its shadow memory under the widest address randomisation of newer
# kernels; running without randomisation avoids that where the kernel lets us.
run=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    run=(setarch "$(uname -m)" -R)
fi
"${run[@]}" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 -R "$regex" \
    --no-tests=error
