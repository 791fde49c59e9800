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
# The 32-bit cross compiler builds the win32 exe beside the win64 one, for the release zip too.
QUADRILLO_BUILD_PACKAGES=(g++ clang libclang-rt-dev lld googletest libbenchmark-dev xvfb xauth zip
  python3-minimal g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
# What the tests drive the game with and inspect it by: mouse and keys, screenshots, the release
# zip, the shell scripts, the icon's and the screenshots' pictures (Pillow), the desktop menu entry,
# Debian's package checker (its manual-page check needs man-db), appstreamcli for the software
# centres' metadata, a window manager, and xprop and xwininfo to read the frame it gives the game.
# wine32 is Wine's 32-bit loader, which runs the win32 exe; Debian ships it for i386 only.
QUADRILLO_TEST_PACKAGES=(xdotool imagemagick unzip shellcheck python3-pil desktop-file-utils lintian
  man-db appstream openbox x11-utils wine32:i386)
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
  # A package named for another architecture (wine32:i386) needs that architecture in dpkg before
  # the lists are read, or apt knows no such package.
  local arch
  for p in "${missing[@]}"; do
    [[ "$p" == *:* ]] || continue
    arch=${p##*:}
    [ "$arch" = "$(dpkg --print-architecture)" ] && continue
    dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo[@]}" dpkg --add-architecture "$arch" || return 1
  done
  # A fresh machine's package lists may be empty, and are after an architecture was added.
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
