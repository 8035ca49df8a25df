#!/usr/bin/env bash
# Configures and builds everything with clang 14 into build-clang/ (Release).
# Extra arguments go to cmake. Run the tests with: ctest --test-dir build-clang
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/apt-install-missing.sh clang-14
jobs=$(nproc 2>/dev/null || echo 2)
CC=clang-14 CXX=clang++-14 cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build-clang -j "$jobs"
