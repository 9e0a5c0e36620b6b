#!/usr/bin/env bash
# Builds the interface and makes the demo disc as a maker makes theirs: the
# interface installed into build/disque/installe (`cmake --install`), then its
# makers' tool burns the demo media tree beside it,
#   build/disque/installe/atelier/dalmor-atelier graver media build/disque/zelvo.iso
# keeping the disc's tree in build/disque/arbre. The image: ISO 9660 with Rock
# Ridge and Joliet, in build/disque/zelvo.iso. Arguments go to the configure
# step, after -DDALMOR_DISQUE=ON (the private Qt and the `disque` target).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/construire.sh -DDALMOR_DISQUE=ON "$@"
cmake --build build --target disque
echo "Disc image: build/disque/zelvo.iso"
