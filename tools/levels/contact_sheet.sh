#!/usr/bin/env bash
# The map's 150 levels at a glance: each level's game screen rendered
# offscreen by the game itself (before its lessons appear), cut to the
# board and laid out 15 to a row in docs/contact-sheet-levels.png.
# Usage: tools/levels/contact_sheet.sh [BUILD_DIR]   (needs imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() {
    local n=$1
    "$build/desktop/glacey" --level "$n" --seed 1 --res-dir "$root/res" --data-dir "$work/data-$n" \
        --screenshot "$work/full-$n.png" --frames 66 >/dev/null 2>&1
    # The board area of the 648 x 1151 screen.
    convert "$work/full-$n.png" -crop 648x640+0+300 +repage -resize 160x158 "$work/board-$(printf %03d "$n").png"
}
export -f shot
export build root work
seq 1 150 | xargs -P 3 -I{} bash -c 'shot {}'
montage $(for n in $(seq 1 150); do printf -- '-label %d %s/board-%03d.png ' "$n" "$work" "$n"; done) \
    -tile 15x10 -geometry 120x118+3+3 -pointsize 13 -background '#e8eef6' "$work/sheet.png"
# 256 colours keep the file small enough for the repository.
convert "$work/sheet.png" -colors 256 PNG8:"$root/docs/contact-sheet-levels.png"
echo "wrote docs/contact-sheet-levels.png"
