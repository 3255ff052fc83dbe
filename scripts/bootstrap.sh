#!/usr/bin/env bash
# Installs the Debian packages Tarnwell builds and tests with, only those that are missing.
# Runs as root, or through sudo when it is not.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libicu-dev
  # The front end is stored Brotli-compressed: a build tool compresses, the shell decompresses.
  libbrotli-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev
  libxcb1-dev libxcb-screensaver0-dev libxcb-res0-dev libxcb-xtest0-dev
  xvfb xauth openbox webkit2gtk-driver xdotool desktop-file-utils
  # xev: the window test reads the X server's own account of each move and resize.
  x11-utils
  # The end-to-end tests check the database file after a crash and a recovery.
  sqlite3
  # A page shows emoji (the HUD's streak chip and buttons); a desktop has such a font, Xvfb alone does not.
  fonts-noto-color-emoji
  g++-mingw-w64-x86-64-posix
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = "--icons" ]; then
  # Only scripts/render-icons.sh uses them; the build reads the rendered files.
  packages+=(librsvg2-bin icnsutils icoutils)
fi
if [ "${1:-}" = "--bench" ]; then
  # Only the JSON benchmark uses it, to compare with a general-purpose JSON library.
  packages+=(nlohmann-json3-dev)
  # Loads every core while the end-to-end suite runs (make e2e-stress).
  packages+=(stress-ng)
  # Records the real window frame by frame (make bench-frames).
  packages+=(ffmpeg)
fi

missing=()
# Node may come from a package that carries npm itself; ask for Debian's only when node is absent.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
