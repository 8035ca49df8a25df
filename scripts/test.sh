#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-test-deps.sh
scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Nothing in the tests needs a display or a sound card.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
# A few seconds of every reader's fuzzer (clang, both sanitizers).
scripts/fuzz.sh --time 5 --jobs "$jobs"
