#!/usr/bin/env bash
# Installs the Debian tools the audio and data generators run on.
# Only needed to regenerate assets; the game itself needs none of them.
set -euo pipefail

packages=(
  sox libsox-fmt-mp3   # synthesis, mixing, effects
  fluidsynth fluid-soundfont-gm   # renders MIDI with the General MIDI font
  abcmidi              # ABC notation -> MIDI
  lame                 # MP3 encoder
  vorbis-tools         # Ogg Vorbis encoder
  python3-pil          # draws the part, particle and atlas pictures
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
