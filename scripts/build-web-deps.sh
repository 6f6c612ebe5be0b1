#!/usr/bin/env bash
# Builds the WebAssembly dependencies from Debian's source packages into a prefix outside the checkout:
# SDL2, Bullet, FreeType, SDL2_mixer (WAV and OGG), mbedTLS's AES and SHA-256, googletest.
# Usage: scripts/build-web-deps.sh [PREFIX]; prints the prefix on its last line. A second run costs seconds.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
SOURCES=(libsdl2 bullet freetype libsdl2-mixer mbedtls googletest)
JOBS="${JOBS:-$(nproc)}"

say() { echo "web-deps: $*" >&2; }
die() { echo "web-deps: error: $*" >&2; exit 1; }

for tool in emcc emcmake emmake emar apt-get dpkg-source; do
  command -v "$tool" >/dev/null 2>&1 || die "'$tool' is missing; run scripts/install-deps.sh --web first"
done

# apt-get source needs source entries; they come from the machine's own entries (the same mirrors), so no
# address is written anywhere but in the machine's own apt configuration.
enable_sources() {
  local changed=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    if grep -qE '^Types:.*\bdeb\b' "$f" && ! grep -qE '^Types:.*\bdeb-src\b' "$f"; then
      [ -w "$f" ] || die "$f has no deb-src entries and is not writable: run as root"
      say "adding deb-src to the Types: lines of $f"
      sed -i -E '/^Types:/{/deb-src/!s/$/ deb-src/}' "$f"
      changed=1
    fi
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list && ! grep -qE '^deb-src ' /etc/apt/sources.list; then
    [ -w /etc/apt/sources.list ] || die "/etc/apt/sources.list has no deb-src lines and is not writable: run as root"
    say "adding deb-src lines to /etc/apt/sources.list"
    sed -n -E 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >>/etc/apt/sources.list
    changed=1
  fi
  if [ "$changed" = 1 ] || ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    say "apt-get update"
    apt-get update -qq || die "apt-get update failed"
  fi
}

src_version() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

enable_sources
KEYTEXT="$(emcc --version | head -1)"
for s in "${SOURCES[@]}"; do
  v="$(src_version "$s")"
  [ -n "$v" ] || die "no source package '$s' in the apt sources"
  KEYTEXT+=" $s=$v"
done
KEYTEXT+=" $(cat "$0" "$HERE/../cmake/web-deps/"*.cmake | sha256sum | cut -c1-16)"
KEY="$(echo "$KEYTEXT" | sha256sum | cut -c1-16)"
PREFIX="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera-web/$KEY}"

if [ -f "$PREFIX/.complete" ]; then
  say "up to date in $PREFIX"
  echo "$PREFIX"
  exit 0
fi
say "building into $PREFIX ($KEYTEXT)"
mkdir -p "$PREFIX/src"
PREFIX="$(cd "$PREFIX" && pwd)"

# Debian's emscripten keeps its cache read-only; ours is a writable copy whose prebuilt files are links to
# the system's, so the project and the dependencies share one cache and nothing is built twice.
EMROOT="$(dirname "$(readlink -f "$(command -v emcc)")")"
[ -f "$EMROOT/emcc.py" ] || EMROOT=/usr/share/emscripten
SYSCONF="$EMROOT/.emscripten"
[ -f "$SYSCONF" ] || die "no emscripten config beside $EMROOT/emcc.py"
if [ ! -f "$PREFIX/emscripten.config" ]; then
  rm -rf "$PREFIX/emcache"
  mkdir -p "$PREFIX/emcache"
  if [ -d "$EMROOT/cache" ]; then cp -rs "$EMROOT/cache/." "$PREFIX/emcache/"; fi
  rm -f "$PREFIX/emcache/cache.lock"
  { grep -v -E '^(FROZEN_CACHE|CACHE)\b' "$SYSCONF"; echo "FROZEN_CACHE = False"; echo "CACHE = '$PREFIX/emcache'"; } \
    >"$PREFIX/emscripten.config.tmp"
  mv "$PREFIX/emscripten.config.tmp" "$PREFIX/emscripten.config"
fi
export EM_CONFIG="$PREFIX/emscripten.config"
export EM_CACHE="$PREFIX/emcache"
# emscripten's JavaScript passes load Debian's node modules, where a node not built by Debian does not look.
[ -d /usr/share/nodejs/acorn ] && export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Unpacks a source package once; prints its folder.
fetch() {
  local pkg="$1" dir
  dir="$(find "$PREFIX/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1 || true)"
  if [ -z "$dir" ]; then
    rm -rf "$PREFIX/src/$pkg"
    mkdir -p "$PREFIX/src/$pkg"
    (cd "$PREFIX/src/$pkg" && apt-get source -qq "$pkg" >source.log 2>&1) ||
      die "apt-get source $pkg failed: $(tail -3 "$PREFIX/src/$pkg/source.log")"
    dir="$(find "$PREFIX/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)"
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake source tree; the log is kept on failure.
cmake_dep() {
  local name="$1" src="$2"
  shift 2
  local build="$PREFIX/build/$name" log="$PREFIX/build/$name.log"
  mkdir -p "$build"
  {
    emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
      -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$build" -j"$JOBS" && cmake --install "$build"
  } >"$log" 2>&1 || die "$name failed to build; the last lines of $log:
$(tail -20 "$log")"
}

step() {
  local name="$1" start=$SECONDS
  shift
  if [ -f "$PREFIX/build/$name.done" ]; then say "$name: built before"; return; fi
  say "$name: building"
  "$@"
  touch "$PREFIX/build/$name.done"
  say "$name: done in $((SECONDS - start)) s"
}

sdl2() {
  # Only what the runtime uses: video (the canvas), events, audio, timers. Its configure checks take minutes
  # on a small machine; for the versions they were recorded with, their results are preloaded.
  local preload=()
  if [[ "$(emcc --version | head -1)" == *" 3.1.6 "* && "$(src_version libsdl2)" == 2.26.5+* ]]; then
    preload=(-C "$HERE/../cmake/web-deps/sdl2-checks.cmake")
  fi
  cmake_dep sdl2 "$(fetch libsdl2)" "${preload[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=ON \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

bullet() {
  cmake_dep bullet "$(fetch bullet)" -DBUILD_EXTRAS=OFF -DBUILD_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_SHARED_LIBS=OFF
}

freetype() {
  cmake_dep freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

mixer() {
  # WAV and OGG (through the bundled stb_vorbis); every other decoder off.
  cmake_dep sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

mbedtls() {
  # The save format needs AES and SHA-256 only: three sources and the headers.
  local src log="$PREFIX/build/mbedtls.log"
  src="$(fetch mbedtls)"
  mkdir -p "$PREFIX/build/mbedtls" "$PREFIX/include" "$PREFIX/lib"
  {
    for f in aes sha256 platform_util; do
      emcc -O2 -I"$src/include" -c "$src/library/$f.c" -o "$PREFIX/build/mbedtls/$f.o" || exit 1
    done
    rm -f "$PREFIX/lib/libmbedcrypto.a"
    emar rcs "$PREFIX/lib/libmbedcrypto.a" "$PREFIX"/build/mbedtls/*.o &&
      cp -r "$src/include/mbedtls" "$PREFIX/include/"
  } >"$log" 2>&1 || die "mbedtls failed to build; the last lines of $log:
$(tail -20 "$log")"
}

googletest() {
  cmake_dep googletest "$(fetch googletest)" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

mkdir -p "$PREFIX/build"
TOTAL=$SECONDS
step sdl2 sdl2
step bullet bullet
step freetype freetype
step sdl2_mixer mixer
step mbedtls mbedtls
step googletest googletest
echo "$KEYTEXT" >"$PREFIX/.complete"
say "all built in $((SECONDS - TOTAL)) s"
echo "$PREFIX"
