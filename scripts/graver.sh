#!/usr/bin/env bash
# Builds the interface and makes the demo disc as a maker makes theirs: the
# interface installed into build/disque/installe (`cmake --install`), then its
# makers' tool burns the demo media tree (with its Windows programs) beside it,
#   build/disque/installe/atelier/dalmor-atelier graver build/media_demo build/disque/zelvo.iso
# keeping the disc's tree in build/disque/arbre. The image: ISO 9660 with Rock
# Ridge and Joliet, in build/disque/zelvo.iso, for Linux and Windows: the
# build makes DALMOR.EXE too, with MinGW-w64 (installed with the other
# packages when missing).
#   scripts/graver.sh [--sans-windows] [configure arguments...]
# --sans-windows makes a disc that starts on Linux only, without DALMOR.EXE.
# The other arguments go to the configure step, after -DDALMOR_DISQUE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=ON
if [ "${1:-}" = --sans-windows ]; then
  windows=OFF
  shift
fi
bash scripts/construire.sh -DDALMOR_DISQUE=ON -DDALMOR_DISQUE_WINDOWS=$windows "$@"
cmake --build build --target disque
echo "Disc image: build/disque/zelvo.iso"
if [ "$windows" = OFF ]; then
  cat >&2 <<'FIN'
graver.sh: *** --sans-windows: NO DALMOR.EXE on this disc. It starts on Linux
graver.sh: *** only; a Windows reader will find nothing to run.
FIN
fi
