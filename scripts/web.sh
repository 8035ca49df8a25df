#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, Debian's emscripten) into
# build-web/ (or $GLACEY_WEB_BUILD) and serves it on localhost, printing the address.
# Usage: scripts/web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0 port=8017
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=${GLACEY_WEB_JOBS:-6}

scripts/install-web-deps.sh
scripts/web-deps.sh "$jobs"
. scripts/web-env.sh # GLACEY_WEB_BUILD moves build-web/ elsewhere
# The data as packaged: a copy of res/ whose PNG files are recompressed
# losslessly (smaller first download); only changed files are redone.
stage="$web_root/res"
mkdir -p "$stage"
(cd res && find . -type f) | sort >"$web_root/res.list"
(cd "$stage" && find . -type f) | sort | comm -13 "$web_root/res.list" - | (cd "$stage" && xargs -r rm -f)
redo=()
while IFS= read -r f; do
  if [ ! -e "$stage/$f" ] || [ "res/$f" -nt "$stage/$f" ]; then
    mkdir -p "$(dirname "$stage/$f")" && cp -p "res/$f" "$stage/$f"
    case "$f" in *.png) redo+=("$stage/$f") ;; esac
  fi
done <"$web_root/res.list"
if [ ${#redo[@]} -gt 0 ]; then
  echo "web: recompressing ${#redo[@]} pictures"
  printf '%s\0' "${redo[@]}" | nice xargs -0 -r -P "$jobs" -n 16 optipng -quiet -o2 -strip all
fi
# -fexceptions: the readers turn malformed files into errors by catching.
nice cmake -S . -B "$web_root/game" -G Ninja -DCMAKE_BUILD_TYPE=Release "${web_cmake_args[@]}" \
  -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_EXE_LINKER_FLAGS=-fexceptions \
  -DGLACEY_BUILD_TESTS=OFF -DGLACEY_BUILD_BENCH=OFF -DGLACEY_WEB_DATA="$stage" >"$web_root/configure.log" ||
  { cat "$web_root/configure.log"; exit 1; }
nice cmake --build "$web_root/game" -j "$jobs" --target glacey_web
site="$web_root/game/web"
# Served compressed: the first visit's download, counted in the README.
for f in index.html index.js index.wasm index.data; do
  gzip -9 -k -f -n "$site/$f"
done
echo "web: built $site ($(du -cb "$site"/index.*.gz 2>/dev/null | tail -1 | cut -f1) bytes to download, compressed)"
[ "$build_only" = 1 ] && exit 0
exec /usr/bin/python3 web/serve.py --port "$port" "$site"
