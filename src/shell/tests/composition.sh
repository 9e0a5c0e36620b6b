#!/usr/bin/env bash
# The real window on a desktop of one colour, with no compositor, with one that
# composites without blending alpha (xcompmgr -a) and with one that blends
# (xcompmgr -n): outside the machine's outline, within the window's
# rectangle, the desktop shows, never a black box. Arguments: the dalmor
# executable and the demo media tree. DALMOR_CAPTURES=folder keeps the
# screenshots.
set -euo pipefail

for outil in xvfb-run xcompmgr xdotool xwininfo import display convert; do
  command -v "$outil" >/dev/null || { echo "missing: $outil (scripts/dependances.sh installs it)" >&2; exit 1; }
done

if [ "$(id -u)" -eq 0 ] && [ -z "${DALMOR_ESPACE_PROPRE:-}" ] && unshare -n true 2>/dev/null; then
  export DALMOR_ESPACE_PROPRE=1
  exec unshare -n "$0" "$@"
fi

if [ -z "${DALMOR_DANS_XVFB:-}" ]; then
  export DALMOR_DANS_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi

executable="$(readlink -f "$1")"
medias="$(readlink -f "$2")"
travail="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$travail"' EXIT
cp "$executable" "$travail/dalmor"
mkdir -p "$travail/zelvo"
cp -r "$medias/zelvo/interface" "$travail/zelvo/"

# The desktop: one colour the skin never has at its corners.
convert -size 1024x768 'xc:#3a6ea5' "$travail/fond.png"
# A window that covers the screen, under the interface: a root picture would
# not outlast the client that set it.
display -geometry 1024x768+0+0 "$travail/fond.png" &
sleep 1
fond="srgb(58,110,165)"

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

echec=0
for mode in aucun -a -n; do
  compositeur=""
  if [ "$mode" != aucun ]; then
    xcompmgr "$mode" & compositeur=$!
    sleep 1
  fi
  (cd "$travail" && exec ./dalmor) >"$travail/sortie.txt" 2>&1 & dalmor=$!
  fenetre=""
  for _ in $(seq 100); do
    fenetre=$(xdotool search --name '^Dalmor$' 2>/dev/null | head -1 || true)
    [ -n "$fenetre" ] && break
    sleep 0.1
  done
  [ -n "$fenetre" ] || { echo "$mode: no window"; cat "$travail/sortie.txt"; exit 1; }
  sleep 2 # the first frame and the outline
  profondeur=$(xwininfo -id "$fenetre" | awk '/Depth:/ {print $2}')
  x=$(xwininfo -id "$fenetre" | awk '/Absolute upper-left X:/ {print $4}')
  y=$(xwininfo -id "$fenetre" | awk '/Absolute upper-left Y:/ {print $4}')
  capture="$travail/composition_${mode#-}.png"
  import -window root "$capture"
  [ -n "${DALMOR_CAPTURES:-}" ] && mkdir -p "$DALMOR_CAPTURES" && cp "$capture" "$DALMOR_CAPTURES/"
  # The window's top-left corner lies outside the outline; the banner's
  # frame, low on the left, is skin.
  coin=$(pixel "$capture" $((x + 5)) $((y + 5)))
  peau=$(pixel "$capture" $((x + 5)) $((y + 516)))
  racine=$(pixel "$capture" 5 5)
  echo "$mode: depth $profondeur, corner $coin, skin $peau, desktop $racine"
  if [ "$coin" != "$racine" ] || [ "$peau" = "$racine" ]; then
    echo "$mode: the window's corner does not show the desktop" >&2
    echec=1
  fi
  if [ "$racine" != "$fond" ]; then
    echo "$mode: the desktop is not shown" >&2
    echec=1
  fi
  kill "$dalmor"; wait "$dalmor" 2>/dev/null || true
  if [ -n "$compositeur" ]; then kill "$compositeur"; wait "$compositeur" 2>/dev/null || true; fi
done
exit $echec
