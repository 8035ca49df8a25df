#!/bin/sh
# Records the effect scenes and the real-board cases (every 6th frame) and
# lays each out as one contact sheet PNG in docs/effects/. Needs the built glacey-effects-frames
# and ImageMagick's montage.
#   tools/effects_frames/contact_sheets.sh BUILD_DIR
set -e
build=${1:?usage: contact_sheets.sh BUILD_DIR}
src=$(cd "$(dirname "$0")/../.." && pwd)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
tool="$build/tools/effects_frames/glacey-effects-frames"
# The row blast and the wipes come from the real board; the rest, which the
# board cases do not show, from the stand-in board.
"$tool" --res-dir "$src/res" --out "$frames" --every 6 --board
for scene in sheet_animations obstacle_breaks snowfall; do
  "$tool" --res-dir "$src/res" --out "$frames" --every 6 --only "$scene"
done
for dir in "$frames"/*/; do
  name=$(basename "$dir")
  # The board area only, except for the snowfall, which covers the screen.
  crop="648x700+0+225"
  [ "$name" = snowfall ] && crop="648x1151+0+0"
  montage "$dir"/frame_*.png -crop "$crop" +repage -resize 36% -tile 6x -geometry +2+2 \
    -background "#101010" -depth 8 -colors 256 "PNG8:$src/docs/effects/$name.png"
  echo "docs/effects/$name.png"
done
