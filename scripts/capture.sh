#!/usr/bin/env bash
# Starts the interface under a virtual X server over a plain desktop and saves a
# screenshot of the whole screen.
#   scripts/capture.sh [output.png] [executable] [scale]
# scale 2 renders at twice the density (QT_SCALE_FACTOR).
set -euo pipefail
cd "$(dirname "$0")/.."
sortie=${1:-docs/capture.png}
programme=${2:-build/cd/dalmor}
echelle=${3:-1}
mkdir -p "$(dirname "$sortie")"
sortie=$(realpath "$sortie")
programme=$(realpath "$programme")
largeur=$((1024 * echelle)); hauteur=$((768 * echelle))

xvfb-run -a -s "-noreset -screen 0 ${largeur}x${hauteur}x24" bash -c '
  xsetroot -solid "#3a6ea5" 2>/dev/null || true
  QT_SCALE_FACTOR='"$echelle"' "'"$programme"'" &
  pid=$!
  sleep 3
  import -window root "'"$sortie"'"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
'
# Keep the machine and a margin of desktop around it.
convert "$sortie" -fuzz 2% -trim +repage -bordercolor "#3a6ea5" -border $((10 * echelle)) "$sortie"
echo "$sortie"
