#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing dalmor need,
# when they are missing. Needs root (or sudo) only when something is missing.
set -euo pipefail

paquets=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libx11-dev libxext-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth x11-xserver-utils imagemagick xdg-utils python3 python3-pil
  strace xdotool poppler-utils
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca xcompmgr x11-utils
  # Orca heard in French: the locale is compiled for it from these sources.
  locales
  clang libclang-rt-14-dev
  xorriso patchelf qt6-wayland fuse fuseiso python3-fusepy python3-xlib openbox weston
  liblz4-dev
  # The core's tests built for Windows and run under Wine. wine64 alone has
  # no launcher on the PATH: wine brings wine and wineboot.
  g++-mingw-w64-x86-64-posix mingw-w64-tools googletest wine64 wine
  # DALMOR.EXE driven under Wine (scripts/essai_windows.sh): its sounds go
  # through ALSA into a file.
  libasound2
)

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installing: ${manquants[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
