#!/usr/bin/env bash
# Builds dalmor, a warning of our code failing the build, and runs every test
# (headless: each test sets its own QT_QPA_PLATFORM=offscreen). Arguments go
# to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/construire.sh -DDALMOR_WERROR=ON "$@"
ctest --test-dir build --output-on-failure -j"$(nproc)"
