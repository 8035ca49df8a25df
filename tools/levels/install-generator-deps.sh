#!/usr/bin/env bash
# Debian packages for regenerating the level tilesets (python3-cairo) and for
# opening, rendering and re-saving levels (tiled: tiled --export-map and
# tmxrasterizer run without a display with QT_QPA_PLATFORM=offscreen).
# Not needed to build or play.
set -euo pipefail
packages=(python3 python3-cairo tiled)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
