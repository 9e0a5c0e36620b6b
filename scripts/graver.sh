#!/usr/bin/env bash
# Builds the interface and makes the disc: the tree of the CD in
# build/disque/arbre (what `cmake --install` lays out) and its ISO 9660 image,
# Rock Ridge and Joliet, in build/disque/zelvo.iso.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/construire.sh
cmake --build build --target disque
echo "Disc image: build/disque/zelvo.iso"
