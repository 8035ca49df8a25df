#!/usr/bin/env bash
# Debian packages the board-picture generator needs (tools/assets/pictures).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/scripts/apt-install-missing.sh" \
  python3 python3-cairo fonts-dejavu-core
