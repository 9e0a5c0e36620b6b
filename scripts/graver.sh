#!/usr/bin/env bash
# Builds the interface and makes the demo disc as a maker makes theirs: the
# interface installed into build/disque/installe (`cmake --install`), then its
# makers' tool burns the demo media tree beside it,
#   build/disque/installe/atelier/dalmor-atelier graver media build/disque/zelvo.iso
# keeping the disc's tree in build/disque/arbre. The image: ISO 9660 with Rock
# Ridge and Joliet, in build/disque/zelvo.iso; DALMOR.EXE, AUTORUN.INF and
# ZELVO.ICO at its root when the Windows tree holds DALMOR.EXE. Arguments go to
# the configure step, after -DDALMOR_DISQUE=ON (the private Qt and the
# `disque` target).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/construire.sh -DDALMOR_DISQUE=ON "$@"
# The Windows program goes on the disc beside the Linux files when the
# Windows tree made it (scripts/tester_windows.sh): brought up to date first.
# Without it the disc starts on Linux only, and the install says so.
if [ -f build-windows/CMakeCache.txt ]; then
  cmake --build build-windows --target dalmor_windows \
    || echo "graver.sh: DALMOR.EXE could not be built in build-windows/: the disc keeps whatever is there" >&2
else
  echo "graver.sh: no Windows tree (build-windows/, made by scripts/tester_windows.sh): no DALMOR.EXE on the disc" >&2
fi
cmake --build build --target disque
echo "Disc image: build/disque/zelvo.iso"
