#!/bin/sh
# Records the obstacle scenes (every 6th frame) and lays each out as one
# contact sheet PNG in docs/obstacles/. Needs the built glacey-obstacle-frames
# and ImageMagick's montage.
#   tools/obstacle_frames/contact_sheets.sh BUILD_DIR
set -e
build=${1:?usage: contact_sheets.sh BUILD_DIR}
src=$(cd "$(dirname "$0")/../.." && pwd)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
"$build/tools/obstacle_frames/glacey-obstacle-frames" --res-dir "$src/res" --out "$frames" --every 6
mkdir -p "$src/docs/obstacles"
for dir in "$frames"/*/; do
  name=$(basename "$dir")
  # The board area only, except where something leaves it (the fish swims to
  # its icon at the top, the boss's snowfall covers the screen).
  crop="648x700+0+225"
  case "$name" in fish_swim|boss_acts) crop="648x1151+0+0" ;; esac
  montage "$dir"/frame_*.png -crop "$crop" +repage -resize 36% -tile 6x -geometry +2+2 \
    -background "#101010" -depth 8 -colors 256 "PNG8:$src/docs/obstacles/$name.png"
  echo "docs/obstacles/$name.png"
done
