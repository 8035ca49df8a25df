#!/usr/bin/env bash
# Debian packages the interface picture generator (tools/assets/ui) needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/scripts/apt-install-missing.sh" \
  python3 python3-cairo python3-fonttools python3-numpy python3-pil fonts-cherrybomb
