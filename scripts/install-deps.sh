#!/usr/bin/env bash
# Installs the Debian packages Tessera needs to build, test and play; with --web (or TESSERA_WEB=1) also those
# of the WebAssembly build and its checks. Safe to run again: it installs only what is missing. Runs as root,
# or through sudo when that is available.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config   # toolchain
  lld                                            # the fast linker (used when present)
  libglm-dev nlohmann-json3-dev                  # math, JSON
  libbullet-dev                                  # physics
  libssl-dev                                     # save cipher and digest (libcrypto)
  libsdl2-mixer-dev                              # sound output, WAV and OGG decoding
  libfreetype-dev fonts-ipafont-gothic           # interface glyphs and the Japanese-capable font
  libgtest-dev libgmock-dev libbenchmark-dev     # tests and benchmarks
  python3                                        # the include-layer check
  fonttools                                      # the check of the web page's cut-down fonts
  libsdl2-dev libepoxy-dev libstb-dev            # window, OpenGL loader, PNG files
  xvfb xauth libgl1-mesa-dri mesa-utils          # drawing without a display (screenshots, CI)
  xdotool                                        # driving the real window in the windowed test
)

# The web build: the compiler, node for the tests and the node app, a headless browser for the page's
# screenshot, and apt-get source's unpacker for the dependencies' source packages (the font subsetter is above).
WEB_PACKAGES=(emscripten nodejs chromium dpkg-dev)
if [ "${1:-}" = "--web" ] || [ "${TESSERA_WEB:-0}" = 1 ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages are present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root or as a user with sudo rights to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
