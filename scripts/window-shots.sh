#!/usr/bin/env bash
# Screenshots of the game in real windows with a window manager: a tall, a
# square and a maximised wide window (title, map, a boss level, the pause
# dialog). Needs Xvfb, openbox, xdotool, wmctrl and imagemagick (installed
# here through scripts/apt-install-missing.sh).
# Usage: scripts/window-shots.sh OUT_DIR [DISPLAY_NUMBER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/window-shots.sh OUT_DIR [DISPLAY_NUMBER]}
num=${2:-99}
scripts/apt-install-missing.sh xvfb openbox xdotool wmctrl imagemagick x11-utils
mkdir -p "$out"
export DISPLAY=":$num" SDL_AUDIODRIVER=dummy
Xvfb "$DISPLAY" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
data=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# Design units (648 x 1151, y up) to a click in the window, through the letterbox.
click() {
  local w h
  eval "$(xdotool getwindowgeometry --shell "$win")"
  w=$WIDTH h=$HEIGHT
  read -r x y < <(awk -v w="$w" -v h="$h" -v dx="$1" -v dy="$2" 'BEGIN {
    s = w / 648 < h / 1151 ? w / 648 : h / 1151
    printf "%d %d\n", (w - 648 * s) / 2 + dx * s, (h - 1151 * s) / 2 + (1151 - dy) * s }')
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
shot() { sleep "${2:-2}"; import -window root "$out/$1.png"; }
start() {  # start ARGS...: the game in a window of the current shape
  build/desktop/glacey --data-dir "$data" "$@" >/dev/null 2>&1 &
  game=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Glacey$' 2>/dev/null | tail -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "window-shots: no game window" >&2; exit 1; }
  sleep 1
  if [ "$shape" = wide ]; then
    wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
  else
    xdotool windowsize "$win" "${size%x*}" "${size#*x}"
  fi
}
stop() { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; game=""; }

for window in tall:466x828 square:800x800 wide:max; do
  shape=${window%%:*} size=${window#*:}
  start
  shot "$shape-title" 4
  click 324 250   # Play
  shot "$shape-map" 4
  xdotool key --window "$win" Escape
  shot "$shape-exit-question" 1
  stop
  start --level 60
  shot "$shape-level60-boss" 5
  stop
  start --level 100
  sleep 4
  xdotool key --window "$win" Escape
  shot "$shape-level100-pause" 1.5
  stop
done
