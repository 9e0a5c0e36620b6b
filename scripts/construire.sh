#!/usr/bin/env bash
# Configures and builds dalmor into build/ (the executable lands in build/cd/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependances.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)"
