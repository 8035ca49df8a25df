#!/usr/bin/env bash
# Regenerates every data file this area owns: effect sheets with their part
# pictures, particle definitions, the mascot skeleton and armatures, the
# dialog and map layouts, and (unless --no-audio) all sounds and music.
# Usage: generate.sh [--no-audio] [PART...]   (parts: effects particles mascot layouts)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
audio=1
if [[ ${1:-} == --no-audio ]]; then audio=0; shift; fi

/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "missing python3-pil: run tools/assets/install-audio-deps.sh" >&2; exit 1; }
/usr/bin/python3 "$ROOT/tools/assets/data/build.py" "$ROOT/res" "$@"
/usr/bin/python3 "$ROOT/tools/assets/data/check.py" "$ROOT/res"

if ((audio)) && (($# == 0)); then
  "$ROOT/tools/assets/audio/generate.sh"
fi
