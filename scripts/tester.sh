#!/usr/bin/env bash
# Builds dalmor and runs every test (headless: each test sets its own
# QT_QPA_PLATFORM=offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/construire.sh "$@"
ctest --test-dir build --output-on-failure -j"$(nproc)"
