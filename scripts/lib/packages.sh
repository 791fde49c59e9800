# shellcheck shell=bash
# packages.sh: installs the Debian packages a command needs, only those that are missing.
# Sourced by scripts/play, scripts/test, scripts/package and scripts/screenshots.
# shellcheck disable=SC2034 # the lists are read by the scripts that source this

# What playing needs, and no more: CMake, Ninja and the mingw-w64 cross compiler with its binutils
# (windres) build quadrillo.exe; Wine runs it. fonts-wine holds Marlett, without which Wine draws
# the caption buttons as the letters "0 1 r".
QUADRILLO_PLAY_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine)
# The rest of a full build: host compilers for the core, its tests, benchmarks and the fuzz target,
# lld to link the clang build for Windows, GoogleTest and Google Benchmark, a virtual display for
# the Windows tests, zip for the release zip, Python for the Debian package's icons (dpkg-deb and
# gzip, which make the package, are on every Debian system).
QUADRILLO_BUILD_PACKAGES=(g++ clang libclang-rt-dev lld googletest libbenchmark-dev xvfb xauth zip
  python3-minimal)
# What the tests drive the game with and inspect it by: mouse and keys, screenshots, the release
# zip, the shell scripts, the icon's and the screenshots' pictures (Pillow), the desktop menu entry,
# Debian's package checker (its manual-page check needs man-db), appstreamcli for the software
# centres' metadata, a window manager, and xprop and xwininfo to read the frame it gives the game.
QUADRILLO_TEST_PACKAGES=(xdotool imagemagick unzip shellcheck python3-pil desktop-file-utils lintian
  man-db appstream openbox x11-utils)
# scripts/play --install: Python writes the menu's icons from res/quadrillo.ico.
QUADRILLO_MENU_PACKAGES=(python3-minimal)

quadrillo_install() {
  local missing=() p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # A fresh machine's package lists may be empty.
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
