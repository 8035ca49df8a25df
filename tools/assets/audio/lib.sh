# Helpers the sound recipes (assets-src/sounds/*.recipe) are written in.
# Sourced by generate.sh; every helper writes 44.1 kHz float WAV files so that
# layers can be mixed without clipping before the final normalisation.
# sox runs with -R so its noise generators and dither are seeded identically
# on every run: the same recipe always yields the same bytes.

SOUNDFONT=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
RATE=44100
FLOAT=(-b 32 -e floating-point)

# sx ARGS...: plain sox in repeatable mode.
sx() { sox -R -V1 "$@"; }

# syn OUT DUR SYNTH-ARGS... [: EFFECTS...]: one synthesised mono layer.
# Everything after a lone ":" is passed as sox effects. The tone starts 8 dB
# below full scale: sox clips inside an effect chain, and resonant filters
# and phasers overshoot; the final normalisation restores the level.
syn() {
  local out=$1 dur=$2; shift 2
  local synth=() effects=()
  while (($#)) && [[ $1 != ":" ]]; do synth+=("$1"); shift; done
  (($#)) && shift
  effects=("$@")
  sx -n -r "$RATE" -c 1 "${FLOAT[@]}" "$out" synth "$dur" "${synth[@]}" gain -8 "${effects[@]}"
}

# fx IN OUT EFFECTS...: run effects over a layer.
fx() { local in=$1 out=$2; shift 2; sx "$in" "${FLOAT[@]}" "$out" "$@"; }

# delay_layer IN OUT SECONDS: shift a layer later by padding silence in front.
delay_layer() { sx "$1" "${FLOAT[@]}" "$2" pad "$3" 0; }

# mix OUT IN...: sum layers at half level (headroom against clipping; the
# balance between layers is kept), shorter layers padded with silence.
mix() {
  local out=$1; shift
  if (($# == 1)); then sx "$1" "${FLOAT[@]}" "$out"; return; fi
  local args=()
  for f in "$@"; do args+=(-v 0.5 "$f"); done
  sx -m "${args[@]}" "${FLOAT[@]}" "$out"
}

# cat_layers OUT IN...: play layers one after another.
cat_layers() { local out=$1; shift; sx "$@" "${FLOAT[@]}" "$out"; }

# abc OUT: render the ABC tune read from stdin with the General MIDI font,
# folded to mono. Instrument choice lives in the tune (%%MIDI program).
abc() {
  local out=$1 base
  base=$(mktemp -p "$WORK" abc.XXXXXX)
  cat >"$base.abc"
  abc2midi "$base.abc" -o "$base.mid" >/dev/null
  fluidsynth -ni -q -g 0.4 -r "$RATE" -O float -T wav -F "$base.wav" "$SOUNDFONT" "$base.mid" >/dev/null 2>&1
  sx "$base.wav" "${FLOAT[@]}" "$out" remix 1v0.5,2v0.5
}

# calc EXPR: floating-point arithmetic for recipe parameters.
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# ping OUT FREQ DUR [GAIN_DB]: a struck metal tone (bell, coin, glass):
# inharmonic partials, the higher ones dying away sooner.
ping() {
  local out=$1 f=$2 d=$3 g=${4:-0} i ratio amp dk parts=()
  local ratios=(1 2.76 5.40 8.93) amps=(1 0.45 0.25 0.12)
  for i in 0 1 2 3; do
    ratio=${ratios[$i]}; amp=${amps[$i]}
    # partials past 16 kHz would only alias
    awk -v f="$f" -v r="$ratio" 'BEGIN { exit !(f * r > 16000) }' && continue
    dk=$(calc "$d / (1 + $i * 1.5)")
    syn "$out.p$i.wav" "$dk" sine "$(calc "$f * $ratio")" : fade l 0.001 "$dk" "$dk" vol "$amp"
    parts+=("$out.p$i.wav")
  done
  mix "$out.m.wav" "${parts[@]}"
  fx "$out.m.wav" "$out" gain "$g"
}

# tune OUT PROGRAM TEMPO NOTES: one General MIDI instrument playing NOTES
# (ABC, sixteenth-note unit) at TEMPO quarter notes a minute.
tune() {
  local out=$1 prog=$2 tempo=$3 notes=$4
  abc "$out" <<ABC
X:1
T:effect
M:4/4
L:1/16
Q:1/4=$tempo
K:C
%%MIDI program $prog
$notes
ABC
}
