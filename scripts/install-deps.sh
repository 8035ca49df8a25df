#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Only what is missing is installed; the asset generators have their own
# lists (tools/assets/install-*-deps.sh) and are not needed to play.
set -euo pipefail
exec "$(dirname "$0")/apt-install-missing.sh" \
  build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core
