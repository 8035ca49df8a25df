#!/usr/bin/env bash
# Installs what a play session in a real window needs: a virtual X server, a
# window manager, input and screenshot tools, and Python's image libraries
# for the small scripts that read a screenshot.
# Usage: scripts/install-qa-deps.sh
set -euo pipefail
"$(dirname "$0")/apt-install-missing.sh" xvfb openbox xdotool imagemagick python3-pil python3-numpy
