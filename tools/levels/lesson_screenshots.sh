#!/usr/bin/env bash
# Plays levels 1..12 and every other level that introduces a mechanic (its
# `teach` property) in a real window as a new player and keeps a picture of
# every lesson: docs/lessons/level-N-K.png. Needs a running X
# display with a window manager (Xvfb + openbox), xdotool and imagemagick.
# Usage: DISPLAY=:N tools/levels/lesson_screenshots.sh [BUILD_DIR]
# (an 800 x 1200 screen, e.g. Xvfb :N -screen 0 800x1200x24, and openbox)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$root/docs/lessons
data=$(mktemp -d)
mkdir -p "$out"
rm -f "$out"/level-*.png
levels=$root/res/Glacey_res/levels
# How many lessons a level gives: the keys of its teach property.
lessons_of() {
    local teach
    teach=$(sed -n 's/.*name="teach" value="\([^"]*\)".*/\1/p' "$levels/$1.tmx")
    [ -z "$teach" ] && echo 0 || echo "$teach" | tr ',' '\n' | grep -c .
}
shown=$(for n in $(seq 1 300); do
    if [ "$n" -le 12 ] || [ "$(lessons_of "$n")" -gt 0 ]; then echo "$n"; fi
done)
for n in $shown; do
    SDL_AUDIODRIVER=dummy "$build/desktop/glacey" --level "$n" --seed 1 --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    sleep 3.5
    win=$(xdotool search --sync --pid "$pid" | tail -1)
    for k in $(seq 1 "$(lessons_of "$n")"); do
        import -window root "$out/level-$n-$k.png"
        if [ "$n" = 1 ] && [ "$k" = 1 ]; then
            # The swap lesson: the first swap of the game, three hearts in a row.
            # (window units of the 800 x 1200 screen; seed 1 deals the board)
            xdotool mousemove --window "$win" 428 591 mousedown 1 sleep 0.1 mousemove --window "$win" 398 591 \
                sleep 0.05 mousemove --window "$win" 368 591 sleep 0.1 mouseup 1
        else
            xdotool mousemove --window "$win" 300 700 click 1
        fi
        sleep 2.5
    done
    import -window root "$out/level-$n-play.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
# The window only, smaller and in 192 colours, for the repository.
for f in "$out"/level-*.png; do
    convert "$f" -crop 622x1126+90+49 +repage -resize 60% -colors 192 PNG8:"$f"
done
rm -rf "$data"
echo "wrote $out"
