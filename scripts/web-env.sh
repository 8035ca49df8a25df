# Sourced by the browser build scripts: Debian's emscripten and where its
# libraries go. Not run on its own.
export NODE_PATH=/usr/share/nodejs
web_root="${GLACEY_WEB_BUILD:-$PWD/build-web}"
web_prefix="$web_root/deps/prefix"
export EM_PKG_CONFIG_PATH="$web_prefix/lib/pkgconfig:$web_prefix/share/pkgconfig"
export PKG_CONFIG_LIBDIR="$EM_PKG_CONFIG_PATH"
# emcmake would pass node a flag newer node refuses, and emscripten 3.1.6's
# output on node 18 and later needs fetch off to find its .wasm; CMake's
# configure checks (type sizes) run through this emulator.
web_cmake_args=(
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
  -DCMAKE_PREFIX_PATH="$web_prefix" -DCMAKE_FIND_ROOT_PATH="$web_prefix"
)
