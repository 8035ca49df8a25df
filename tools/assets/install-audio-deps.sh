#!/usr/bin/env bash
# Installs the Debian tools the audio and data generators run on.
# Only needed to regenerate assets; the game itself needs none of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/scripts/apt-install-missing.sh" \
  sox libsox-fmt-mp3 \
  fluidsynth fluid-soundfont-gm \
  abcmidi lame vorbis-tools \
  python3-pil
