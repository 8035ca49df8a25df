#!/usr/bin/env bash
# Regenerates every interface picture, the font copy, the digit atlases and
# docs/contact-sheet-ui.png from the drawing code in this folder.
# Optional argument: a substring of the picture paths to redraw only those.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
cd "$here"
export PYTHONDONTWRITEBYTECODE=1
exec /usr/bin/python3 -m uiart.main "$root" "$@"
