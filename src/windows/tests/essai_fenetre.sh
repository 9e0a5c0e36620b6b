#!/usr/bin/env bash
# essai_fenetre.sh DALMOR.EXE MEDIA FORME WINEPREFIX [LECTEUR.EXE]
# Starts DALMOR.EXE under Wine on a private X screen from a copy of the media
# tree MEDIA (the program beside it, at the tree's root), checks that the
# window's X shape is the outline FORME (forme.txt of the art folder), uses
# it a little (a sector, the list, the keyboard; with LECTEUR.EXE, a screen
# reader's view through Active Accessibility) and ends it with Alt+F4:
# the process must end. DALMOR_CAPTURES=DIR keeps the screenshots; with
# openbox installed the same runs again under it, then at twice the density
# (the system at 192 dots per inch): the window is 1600 x 1200 and its shape
# the outline at twice the size.
set -euo pipefail
exe=$1 media=$2 forme=$3 lecteur=${5:-}
export WINEPREFIX=$4
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ici=$(cd "$(dirname "$0")" && pwd)
for outil in xvfb-run xdotool import /usr/bin/python3 wine; do
  command -v "$outil" >/dev/null || { echo "needs $outil" >&2; exit 1; }
done

# A prefix of its own: the tests' prefix runs without a display.
if [ ! -e "$WINEPREFIX/.pret" ]; then
  mkdir -p "$WINEPREFIX"
  (unset DISPLAY; wineboot -i >/dev/null 2>&1 && wineserver -w)
  touch "$WINEPREFIX/.pret"
fi

arbre=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$arbre"' EXIT
cp -r "$media"/. "$arbre"/
cp "$exe" "$arbre/DALMOR.EXE"
captures=${DALMOR_CAPTURES:-$arbre/captures}
mkdir -p "$captures"

densite() { # dots per inch of the prefix's screen
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}

essai() { # $1: name of the run, $2: window manager or "", $3: device pixels per design pixel
  local nom=$1 gestionnaire=$2 s=${3:-1}
  densite $((96 * s))
  xvfb-run -a -s "-screen 0 $((1024 * s))x$((768 * s))x24" bash -s "$nom" "$gestionnaire" "$s" <<FIN
set -euo pipefail
nom=\$1 gestionnaire=\$2 s=\$3
[ -n "\$gestionnaire" ] && { \$gestionnaire >/dev/null 2>&1 & sleep 1; }
cd "$arbre"
wine ./DALMOR.EXE >/dev/null 2>&1 &
pid=\$!
/usr/bin/python3 "$ici/forme_x.py" "$forme" 90 \$s
id=\$(xdotool search --name '^Dalmor$' | head -1)
eval "\$(xdotool getwindowgeometry --shell "\$id")"
sleep 2
import -window root "$captures/\$nom-depart.png"
# HOME, then the third entry of the list, then Tab twice (the focus mark).
xdotool mousemove \$((X + 540 * s)) \$((Y + 360 * s)) click 1
sleep 1.5
xdotool mousemove \$((X + 530 * s)) \$((Y + 135 * s)) click 1
sleep 1
xdotool key Tab Tab
sleep 1
import -window root "$captures/\$nom-fiche.png"
if [ -n "$lecteur" ]; then
  wine "$lecteur" "Vie pratique" | tr -d '\\r'
  import -window root "$captures/\$nom-lecteur.png"
fi
xdotool key alt+F4
for _ in \$(seq 1 40); do
  kill -0 \$pid 2>/dev/null || break
  sleep 0.5
done
if kill -0 \$pid 2>/dev/null; then
  echo "\$nom: Alt+F4 did not end the program" >&2
  kill \$pid
  exit 1
fi
echo "\$nom: window shaped, used and closed"
FIN
}

essai nu ""
if command -v openbox >/dev/null; then
  essai openbox openbox
fi
essai double "" 2
