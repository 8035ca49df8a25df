#!/usr/bin/env bash
# Debian packages for regenerating the level tilesets (python3-cairo), for
# plotting the balance curve (python3-matplotlib) and for
# opening, rendering and re-saving levels (tiled: tiled --export-map and
# tmxrasterizer run without a display with QT_QPA_PLATFORM=offscreen).
# Not needed to build or play.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/scripts/apt-install-missing.sh" \
  python3 python3-cairo python3-matplotlib tiled
