#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer and what they decode with, zlib, zstd, pugixml) from Debian's own
# source packages with emscripten, into a cache under build-web/deps/.
# Each library is built once per source version; a rerun only checks stamps.
# Usage: scripts/web-deps.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/web-env.sh
jobs=${1:-6}
src="$web_root/deps/src" work="$web_root/deps/build" prefix="$web_prefix" stamps="$web_prefix/stamps"
mkdir -p "$src" "$work" "$prefix" "$stamps"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

# Unpacks Debian source package $1 under src/ once; prints its folder.
fetch() {
  local pkg=$1 dir
  dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" -print -quit)
  if [ -z "$dir" ]; then
    # The release's version when the security archive lacks a file of the update.
    (cd "$src" && { apt-get source -qq "$pkg" >/dev/null 2>&1 || apt-get source -qq "$pkg/$codename" >/dev/null; })
    dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" -print -quit)
  fi
  [ -n "$dir" ] || { echo "web-deps: cannot unpack the source of $pkg" >&2; exit 1; }
  echo "$dir"
}

# Builds source package $1 with CMake and the given options, unless its stamp is there.
cmake_build() {
  local pkg=$1 dir stamp
  shift
  dir=$(fetch "$pkg")
  stamp="$stamps/$(basename "$dir").$(echo "$*" | md5sum | cut -c1-8)"
  [ -e "$stamp" ] && return 0
  echo "web-deps: building $(basename "$dir")"
  rm -rf "$work/$pkg"
  nice cmake -S "$dir" -B "$work/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release "${web_cmake_args[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$pkg.log" 2>&1 ||
    { tail -30 "$work/$pkg.log"; exit 1; }
  nice cmake --build "$work/$pkg" -j "$jobs" >>"$work/$pkg.log" 2>&1 &&
    cmake --install "$work/$pkg" >>"$work/$pkg.log" 2>&1 || { tail -30 "$work/$pkg.log"; exit 1; }
  touch "$stamp"
}

# zlib's CMake file wants Windows parts that Debian's source leaves out; its
# own configure script builds the static library in a copy of the source.
zlib_dir=$(fetch zlib)
zlib_stamp="$stamps/$(basename "$zlib_dir")"
if [ ! -e "$zlib_stamp" ]; then
  echo "web-deps: building $(basename "$zlib_dir")"
  rm -rf "$work/zlib" && cp -r "$zlib_dir" "$work/zlib"
  (cd "$work/zlib" && nice emconfigure ./configure --static --prefix="$prefix" && nice emmake make -j "$jobs" install) \
    >"$work/zlib.log" 2>&1 || { tail -30 "$work/zlib.log"; exit 1; }
  touch "$zlib_stamp"
fi
cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF
cmake_build libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
cmake_build libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_build libvorbis -DBUILD_TESTING=OFF
cmake_build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON
cmake_build pugixml -DPUGIXML_BUILD_TESTS=OFF
zstd_dir=$(fetch libzstd)
cmake_build libzstd -S "$zstd_dir/build/cmake" -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON \
  -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# MP3 through the decoder inside Debian's SDL2_mixer source, OGG through libvorbis.
cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON

# SDL2_image, _ttf and _mixer install no pkg-config files when built with
# CMake; the game's build finds SDL through pkg-config, so they get one each,
# listing the static libraries each needs.
pc() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for emscripten, built from Debian's source
Version: $2
Requires: sdl2
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include/SDL2
PC
}
pc SDL2_image 2.6.3 "-lSDL2_image -lpng16 -ljpeg -lz"
pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype -lz"
pc SDL2_mixer 2.6.2 "-lSDL2_mixer -lvorbisfile -lvorbis -logg"

# nlohmann-json is header-only: Debian's own package, seen through the prefix
# (its CMake file finds the headers beside itself, never under /usr/include).
mkdir -p "$prefix/share/cmake" "$prefix/include"
ln -sfn /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
echo "web-deps: libraries ready in $prefix"
