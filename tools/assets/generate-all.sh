#!/usr/bin/env bash
# Regenerates every generated data file under res/ and the contact sheets in
# docs/, in dependency order: board pictures, interface pictures (and the
# font), data files with sounds and music, then the level tilesets (drawn
# from the piece pictures). Installs the generator tools first.
# Usage: tools/assets/generate-all.sh [--no-install]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if [[ ${1:-} != --no-install ]]; then
  for s in tools/assets/install-picture-deps.sh tools/assets/install-ui-deps.sh \
           tools/assets/install-audio-deps.sh tools/levels/install-generator-deps.sh; do
    "$s"
  done
fi
tools/assets/pictures/generate.sh
tools/assets/ui/generate.sh
tools/assets/data/generate.sh
/usr/bin/python3 tools/levels/make_tilesets.py
echo "All generated files are up to date; 'git status' shows what changed."
