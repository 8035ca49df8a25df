#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, ASan and UBSan into
# build-fuzz/ and runs each one, seeded from the real files under res/.
#   scripts/fuzz.sh [--time SECONDS | --runs N] [--jobs J] [HARNESS...]
# Default: 60 seconds each, two at a time, every harness. The corpora grow in
# build-fuzz/corpus/<harness>/, findings land in build-fuzz/findings/, logs
# in build-fuzz/logs/. Exits non-zero when any harness finds something.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=60)
jobs=2
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -*) echo "usage: scripts/fuzz.sh [--time SECONDS | --runs N] [--jobs J] [HARNESS...]" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
all=(tmx level settings layout sheet plist skeleton armature bmfont)
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")

scripts/install-deps.sh
scripts/apt-install-missing.sh clang-14 libclang-rt-14-dev
build_jobs=$(nproc 2>/dev/null || echo 2)
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLACEY_BUILD_FUZZ=ON -DGLACEY_BUILD_TESTS=OFF -DGLACEY_BUILD_BENCH=OFF -DGLACEY_BUILD_SDL=OFF >/dev/null
cmake --build build-fuzz -j "$build_jobs" --target fuzz_all

out=build-fuzz
mkdir -p "$out/findings" "$out/logs"
# Seeds: the shipped files each reader takes (copied once; the corpus then
# keeps what the fuzzer adds).
seed() {
  local name=$1 dir=$out/corpus/$1
  [ -d "$dir" ] && return
  mkdir -p "$dir"
  case "$name" in
    tmx|level) cp res/Glacey_res/levels/*.tmx res/Glacey_res/levels/tilesets/*.tsx "$dir"/ ;;
    settings) cp fuzz/seeds/settings.txt "$dir"/ ;;
    layout) cp res/*.json res/Glacey_res/LevelUi/*.csb "$dir"/ ;;
    sheet) find res -name '*.xml' -exec cp {} "$dir"/ \; ;;
    plist) find res -name '*.plist' -exec cp {} "$dir"/ \; ;;
    # The first byte picks the reader: even the skeleton, odd its atlas.
    skeleton) { printf 'j'; cat res/ani/skeleton.json; } >"$dir/skeleton.json"
              { printf 'a'; cat res/ani/skeleton.atlas; } >"$dir/skeleton.atlas" ;;
    armature) find res -name '*.ExportJson' -exec cp {} "$dir"/ \; ;;
    bmfont) find res -name '*.fnt' -exec cp {} "$dir"/ \; ;;
  esac
}

run() {
  local name=$1 dict=() len=262144
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  # Layouts, sheets and stores are small; long inputs only slow their
  # fuzzers down (to a quarter).
  case "$name" in layout|sheet|settings) len=16384 ;; esac
  nice -n 10 "$out/fuzz/fuzz_$name" "${limit[@]}" "${dict[@]}" -max_len="$len" -rss_limit_mb=2048 -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$name-" "$out/corpus/$name" >"$out/logs/$name.log" 2>&1
}

status=0
for name in "${names[@]}"; do
  seed "$name"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
  run "$name" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done

printf '%-10s %14s %8s  %s\n' harness executions seconds result
for name in "${names[@]}"; do
  log=$out/logs/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  result=ok
  grep -qE '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|Test unit written' "$log" && result="FINDING (see $log)"
  printf '%-10s %14s %8s  %s\n' "$name" "${execs:-?}" "${secs:-?}" "$result"
  [ "$result" = ok ] || status=1
done
exit $status
