# shellcheck shell=bash
# packages.sh: installs the Debian packages a command needs, only those that are missing.
# Sourced by scripts/play and scripts/test.
# shellcheck disable=SC2034 # the lists are read by the scripts that source this

# The packages every build needs: host and cross compilers, Wine, a virtual display.
QUADRILLO_BUILD_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 xvfb xauth)
# What the outside-in tests drive the game with and inspect it by.
QUADRILLO_TEST_PACKAGES=(xdotool imagemagick unzip shellcheck)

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
