#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh --build-only) and plays it in
# Debian's chromium, headless (tests/web). With --shots, the screenshots the
# test takes replace those under docs/web/.
# Usage: scripts/web-test.sh [--shots]
set -euo pipefail
cd "$(dirname "$0")/.."
shots=0
[ "${1:-}" = --shots ] && shots=1
scripts/web.sh --build-only
. scripts/web-env.sh # where the build went: build-web/ or $GLACEY_WEB_BUILD
# playwright-core from npm, pinned by the lockfile; it drives /usr/bin/chromium
# and never downloads a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --ignore-scripts; })
export GLACEY_WEB_SITE="$web_root/game/web" GLACEY_WEB_SHOTS="$web_root/shots"
(cd tests/web && node --test)
if [ "$shots" = 1 ]; then
  mkdir -p docs/web
  cp "$web_root"/shots/*.png docs/web/
  echo "web-test: screenshots copied to docs/web/"
fi
