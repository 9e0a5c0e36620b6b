#!/usr/bin/env bash
# Builds dalmor and starts it on the bundled demo CD (build/cd).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/construire.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "dalmor needs a graphical display, and none is available here (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Run it from a desktop session, or headless with: xvfb-run -a build/cd/dalmor" >&2
  exit 1
fi
cd build/cd
exec ./dalmor
