#!/usr/bin/env bash
# Regenerates every board picture (pieces, obstacles, effects, boss bar)
# and docs/contact-sheet-pieces.png. Deterministic: same tools, same bytes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
export PYTHONDONTWRITEBYTECODE=1
exec /usr/bin/python3 "$here/generate.py" "$root"
