#!/usr/bin/env bash
# Regenerates every sound effect and music track under res/Glacey_res/ from
# the text sources in assets-src/sounds (recipes) and assets-src/music (ABC).
# Usage: generate.sh [NAME...]   (names like ice_break.mp3 or menu.mp3; none = all)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
SOUND_SRC=$ROOT/assets-src/sounds
MUSIC_SRC=$ROOT/assets-src/music
SOUND_OUT=$ROOT/res/Glacey_res/sounds
MUSIC_OUT=$ROOT/res/Glacey_res/music

for tool in sox fluidsynth abc2midi lame oggenc; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run tools/assets/install-audio-deps.sh" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export WORK
# shellcheck source=lib.sh
source "$ROOT/tools/assets/audio/lib.sh"

mkdir -p "$SOUND_OUT" "$MUSIC_OUT"

wanted() {
  ((${#SELECTED[@]} == 0)) && return 0
  local n
  for n in "${SELECTED[@]}"; do [[ $n == "$1" ]] && return 0; done
  return 1
}
SELECTED=("$@")

# Fixed encoder settings: identical input gives identical bytes. lame writes
# no ID3 tag unless asked; oggenc gets a fixed stream serial number.
encode_effect() {
  local wav=$1 out=$2
  case $out in
    *.mp3) lame --quiet --noreplaygain -m m -b 112 -q 2 "$wav" "$out" ;;
    *.ogg) oggenc -Q -s 20261223 -q 4 -o "$out" "$wav" ;;
  esac
}

encode_music() {
  lame --quiet --noreplaygain -m j -b 128 -q 2 "$1" "$2"
}

# Effects: a recipe sources the helpers, builds "$WORK/<id>/out.wav"; here it
# is folded to mono, trimmed of leading silence, given short fades against
# clicks and normalised to its LEVEL (dBFS peak, default -1).
build_effect() {
  local recipe=$1 name dir
  name=$(basename "$recipe" .recipe)
  wanted "$name" || return 0
  dir=$WORK/$name
  mkdir -p "$dir"
  (
    cd "$dir"
    LEVEL=-1
    # shellcheck disable=SC1090
    source "$recipe"
    [[ -f out.wav ]] || { echo "$recipe: recipe made no out.wav" >&2; exit 1; }
    # Normalise first so the tail is cut at a fixed level below the peak
    # (-50 dB): long reverb tails end where they stop being audible.
    sx out.wav "${FLOAT[@]}" level.wav remix - gain -6 rate "$RATE" gain -n "$LEVEL"
    sx level.wav "${FLOAT[@]}" trimmed.wav \
      silence 1 0.0005 0.05% reverse silence 1 0.01 0.3% reverse
    sx trimmed.wav -b 16 final.wav fade q 0.002 -0 0.04
    encode_effect final.wav "$SOUND_OUT/$name"
  )
  echo "sound  $name  $(soxi -D "$dir/final.wav" 2>/dev/null)s"
}

# Music: "% loop: SECONDS" in the ABC header marks a looping track whose score
# lasts exactly SECONDS. The render is cut there and the ringing tail folded
# back onto the start, so the file loops without a gap or a click.
build_music() {
  local src=$1 name dir loop
  name=$(basename "$src" .abc).mp3
  wanted "$name" || return 0
  dir=$WORK/music-$name
  mkdir -p "$dir"
  abc2midi "$src" -o "$dir/tune.mid" >/dev/null
  fluidsynth -ni -q -g 0.6 -r "$RATE" -O float -T wav -F "$dir/render.wav" "$SOUNDFONT" "$dir/tune.mid" >/dev/null 2>&1
  loop=$(sed -n 's/^% loop: *\([0-9.]*\).*/\1/p' "$src" | head -1)
  if [[ -n $loop ]]; then
    local samples
    samples=$(awk -v s="$loop" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }')
    sx "$dir/render.wav" "${FLOAT[@]}" "$dir/body.wav" trim 0 "${samples}s"
    sx "$dir/render.wav" "${FLOAT[@]}" "$dir/tail.wav" trim "${samples}s"
    sx -m -v 1 "$dir/body.wav" -v 1 "$dir/tail.wav" "${FLOAT[@]}" "$dir/looped.wav" trim 0 "${samples}s"
    sx "$dir/looped.wav" -b 16 "$dir/final.wav" gain -n -1
  else
    sx "$dir/render.wav" "${FLOAT[@]}" "$dir/trimmed.wav" reverse silence 1 0.01 0.02% reverse
    sx "$dir/trimmed.wav" -b 16 "$dir/final.wav" fade q 0.002 -0 0.3 gain -n -1
  fi
  encode_music "$dir/final.wav" "$MUSIC_OUT/$name"
  echo "music  $name  $(soxi -D "$dir/final.wav" 2>/dev/null)s${loop:+ (loop)}"
}

shopt -s nullglob
for r in "$SOUND_SRC"/*.recipe; do build_effect "$r"; done
for m in "$MUSIC_SRC"/*.abc; do build_music "$m"; done
