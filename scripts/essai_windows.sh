#!/usr/bin/env bash
# Drives the Windows program DALMOR.EXE under Wine on a private X screen, as a
# reader of the CD would: a copy of the demo media tree with DALMOR.EXE at its
# root, mapped as the CD drive D: of a Wine prefix of its own, whose first
# Vie pratique entry (a program) and fourth (an installer) run a marker
# program (MARQUEUR.EXE, built beside the tests). On a bare Xvfb, then under
# openbox, it checks that
#   - the window maps, and its X bounding shape is the machine's outline (the
#     witness points of src/shape/tests/points_contour.h), not its box; the
#     pointer is over it inside the outline, over the desktop outside;
#   - the start sound reaches the audio device (an ALSA sink writing a file);
#   - a press on a sector fills the list (the list's pixels, before and after);
#   - Enter held in the list runs the entry's program once, not at each repeat;
#   - the centre button runs the entry's program, and the installer's, with
#     the root of the system's drive (C:\) as working folder;
#   - a second start says the interface already runs, and ends;
#   - the quit button ends the process, with its sounds.
# With --image ISO, the disc image itself too (scripts/graver.sh makes it),
# mounted through fuseiso as D:, under openbox: the same checks, the entries
# running the disc's own Windows programs, which write their mark where
# ZELVO_DEMO_MARQUE says (the disc is read-only); and the PE header of
# DALMOR.EXE and of those programs carries IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP.
# Every wait is bounded. DALMOR_ESSAI_CAPTURES=DIR keeps the screenshots.
#   scripts/essai_windows.sh [DALMOR.EXE] [--image ISO]
#   (default: the DALMOR.EXE build-windows/ holds)
set -euo pipefail
cd "$(dirname "$0")/.."
racine_projet=$PWD
B=build-windows
image=
arguments=()
while [ $# -gt 0 ]; do
  case $1 in
    --image) image=$(realpath "$2"); shift 2 ;;
    *) arguments+=("$1"); shift ;;
  esac
done
set -- "${arguments[@]}"

. scripts/wine_commun.sh
if ! programmes_windows "${1:-}"; then
  echo "essai_windows: no DALMOR.EXE built in $B/ (scripts/tester_windows.sh builds it): nothing tried"
  exit 0
fi

travail=$(mktemp -d /tmp/dalmor-essai-windows.XXXXXX)
xvfb_pid=
openbox_pid=
pid=
nettoyer() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  fusermount -u "$travail/disque" 2>/dev/null || true
  rm -rf "$travail"
}
trap nettoyer EXIT

# 1. The prefix, its sound going to a file.
environnement_wine
prefixe_wine
# 2. The CD, as the drive D:.
cd_dir=$travail/cd
cd_windows "$cd_dir"
lecteur_d "$cd_dir"
# The working folder of every launch: the root of the system's drive.
racine_systeme=$(unset DISPLAY; wine cmd /c echo %SystemDrive%\\ 2>/dev/null | tr -d '\r')
[ "${#racine_systeme}" -eq 3 ] || { echo "FAIL: no system drive in the prefix ($racine_systeme)" >&2; exit 1; }
# 3. The screen.
ecran_xvfb "$travail/ecran"

capture() {
  local nom=$1
  import -window root "$travail/$nom.png" 2>/dev/null || return 0
  if [ -n "${DALMOR_ESSAI_CAPTURES:-}" ]; then
    mkdir -p "$DALMOR_ESSAI_CAPTURES"
    cp "$travail/$nom.png" "$DALMOR_ESSAI_CAPTURES/"
  fi
}

taille_son() { stat -c %s "$son_brut" 2>/dev/null || echo 0; }

# The window's X bounding shape against the outline's witness points.
verifier_forme() {
  /usr/bin/python3 - "$1" "$racine_projet/src/shape/tests/points_contour.h" <<'EOF'
import re, sys
from Xlib import display
from Xlib.ext import shape
fenetre, table = int(sys.argv[1]), sys.argv[2]
d = display.Display()
if not d.has_extension('SHAPE'):
    sys.exit("the X server has no SHAPE extension")
w = d.create_resource_object('window', fenetre)
geo = w.get_geometry()
rects = w.shape_get_rectangles(shape.SK.Bounding).rectangles
aire = sum(r.width * r.height for r in rects)
def dedans(x, y):
    return any(r.x <= x < r.x + r.width and r.y <= y < r.y + r.height for r in rects)
fautes = []
if (geo.width, geo.height) != (800, 600):
    fautes.append(f"window of {geo.width}x{geo.height}, not 800x600")
if aire >= 0.95 * geo.width * geo.height:
    fautes.append(f"the bounding shape covers {aire} of {geo.width * geo.height} pixels: a box, not the outline")
points = re.findall(r'\{\s*(\d+),\s*(\d+),\s*(true|false),\s*"([^"]*)"\s*\}', open(table).read())
if not points:
    fautes.append(f"no witness points read from {table}")
for x, y, attendu, ou in points:
    if dedans(int(x), int(y)) != (attendu == 'true'):
        fautes.append(f"({x}, {y}), {ou}: {'outside' if attendu == 'true' else 'inside'} the X shape")
# The pointer at each witness point: over the window inside the outline, over
# the desktop (no window of the root's) outside it, where a click passes through.
racine = d.screen().root
for x, y, attendu, ou in points:
    w.warp_pointer(int(x), int(y))
    d.sync()
    sous = racine.query_pointer().child
    if (sous != 0) != (attendu == 'true'):
        fautes.append(f"the pointer at ({x}, {y}), {ou}, is {'over the desktop' if attendu == 'true' else 'over a window'}")
print(f"   X bounding shape: {len(rects)} rectangles, {aire} pixels of {geo.width * geo.height}, "
      f"{len(points)} witness points, under the pointer too")
if fautes:
    print("\n".join(fautes), file=sys.stderr)
    sys.exit(1)
EOF
}

# Pixels of the list (window pixels 493,112, 125x134) that differ from its
# most common colour, in a screenshot, for the window at X,Y.
pixels_liste() {
  /usr/bin/python3 - "$1" "$2" "$3" <<'EOF'
import sys
from collections import Counter
from PIL import Image
image, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
zone = Image.open(image).convert('RGB').crop((x + 493 + 4, y + 112 + 4, x + 493 + 125 - 4, y + 112 + 134 - 4))
couleurs = Counter(zone.getdata())
fond, n = couleurs.most_common(1)[0]
print(sum(couleurs.values()) - n)
EOF
}

# The list's highlight (its dark green) in a screenshot, for the window at
# X,Y: how many pixels, from which row.
pixels_surlignes() {
  /usr/bin/python3 - "$1" "$2" "$3" <<'EOF'
import sys
from PIL import Image
image, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
zone = Image.open(image).convert('RGB').crop((x + 493, y + 112, x + 493 + 125, y + 112 + 134))
rangs = [i // zone.width for i, p in enumerate(zone.getdata()) if p == (0, 96, 0)]
print(len(rangs), min(rangs, default=-1))
EOF
}

# The program that wrote MARK ran in the system drive's root, and (with a
# second argument) is that program of the disc. QUOI names it in the messages.
verifier_marque() {
  local nom=$1 quoi=$2 mark=$3 programme=${4:-} echec=0
  local dossier lui
  dossier=$(sed -n 1p "$mark" | tr -d '\r')
  lui=$(sed -n 2p "$mark" | tr -d '\r')
  if [ "${dossier,,}" != "${racine_systeme,,}" ]; then
    echo "FAIL ($nom): $quoi ran in $dossier, not in the system drive's root $racine_systeme" >&2
    echec=1
  fi
  if [ -n "$programme" ] && [ "${lui,,}" != "${programme,,}" ]; then
    echo "FAIL ($nom): $lui ran, not $programme" >&2
    echec=1
  fi
  [ "$echec" -ne 0 ] || echo "ok ($nom): the centre button ran $quoi${programme:+ ($lui)}, in $dossier"
  return "$echec"
}

# One run, named NOM: starts the CD's DALMOR.EXE from D:, as AutoPlay does.
essayer() {
  local nom=$1 echec=0
  rm -f "$marque" "$marque_installateur"
  : >"$son_brut"
  (cd "$travail" && exec wine 'D:\DALMOR.EXE') >"$travail/sortie-$nom.txt" 2>&1 &
  pid=$!
  local fenetre
  fenetre=$(fenetre_nommee Dalmor 300)
  if [ -z "$fenetre" ]; then
    echo "FAIL ($nom): no window mapped" >&2
    echo "windows shown: $(fenetres_montrees)" >&2
    kill -0 "$pid" 2>/dev/null && echo "the process is still running" >&2 || echo "the process ended" >&2
    cat "$travail/sortie-$nom.txt" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    return 1
  fi
  echo "ok ($nom): window mapped"
  sleep 1
  capture "$nom"

  if verifier_forme "$fenetre"; then
    echo "ok ($nom): the window's X shape is the outline"
  else
    echo "FAIL ($nom): the window's X shape is not the outline" >&2
    echec=1
  fi

  local son_depart
  son_depart=$(taille_son)
  if [ "$son_depart" -gt 0 ]; then
    echo "ok ($nom): the start sound reached the audio device ($son_depart bytes)"
  else
    echo "FAIL ($nom): no sound reached the audio device at the start" >&2
    echec=1
  fi

  # The list before, then a press on the Vie pratique sector, held as a hand
  # holds it (a press on the skin also starts a window drag).
  local x y
  eval "$(xdotool getwindowgeometry --shell "$fenetre" | grep -E '^(X|Y)=')"
  x=$X y=$Y
  local avant apres
  avant=$(pixels_liste "$travail/$nom.png" "$x" "$y")
  xdotool mousemove --window "$fenetre" 545 362 mousedown 1 sleep 0.3 mouseup 1
  sleep 1
  capture "$nom-liste"
  eval "$(xdotool getwindowgeometry --shell "$fenetre" | grep -E '^(X|Y)=')"
  x=$X y=$Y
  apres=$(pixels_liste "$travail/$nom-liste.png" "$x" "$y")
  if [ "$apres" -ge 200 ] && [ "$apres" -gt $((avant + 100)) ]; then
    echo "ok ($nom): a press on a sector filled the list ($avant pixels of text before, $apres after)"
  else
    echo "FAIL ($nom): the list did not fill ($avant pixels of text before, $apres after)" >&2
    echec=1
  fi

  # Enter held in the list runs the first entry once: the keyboard's
  # repeats do not run it again.
  xdotool key Down
  sleep 0.5
  xdotool keydown Return
  if attendre test -s "$marque"; then
    rm -f "$marque"
    sleep 2
    xdotool keyup Return
    sleep 1
    if [ -e "$marque" ]; then
      echo "FAIL ($nom): Enter held in the list ran the entry's program again" >&2
      echec=1
    else
      echo "ok ($nom): Enter held in the list ran the entry's program once"
    fi
  else
    xdotool keyup Return
    echo "FAIL ($nom): Enter in the list did not run the entry's program" >&2
    echec=1
  fi
  rm -f "$marque"

  if [ "$nom" != disque ]; then
    # The highlight stays on the entry whose record shows: after a press
    # below the last entry, and after help mode left with its button.
    local surligne avant_surligne
    capture "$nom-surligne"
    avant_surligne=$(pixels_surlignes "$travail/$nom-surligne.png" "$x" "$y")
    xdotool mousemove --window "$fenetre" 555 240 click 1
    sleep 0.5
    capture "$nom-sous-les-entrees"
    surligne=$(pixels_surlignes "$travail/$nom-sous-les-entrees.png" "$x" "$y")
    if [ "${avant_surligne% *}" -gt 100 ] && [ "$surligne" = "$avant_surligne" ]; then
      echo "ok ($nom): a press below the last entry left the highlight ($surligne: pixels, first row)"
    else
      echo "FAIL ($nom): a press below the last entry moved the highlight ($avant_surligne pixels before, $surligne after)" >&2
      echec=1
    fi
    xdotool key F1
    sleep 0.5
    xdotool mousemove --window "$fenetre" 640 135 sleep 0.3 mousemove --window "$fenetre" 645 138 sleep 0.3 click 1
    sleep 0.5
    xdotool mousemove --window "$fenetre" 300 420
    sleep 0.5
    capture "$nom-apres-aide"
    surligne=$(pixels_surlignes "$travail/$nom-apres-aide.png" "$x" "$y")
    if [ "$surligne" = "$avant_surligne" ]; then
      echo "ok ($nom): the help button's way out gave back the highlighted entry"
    else
      echo "FAIL ($nom): after the help button the highlight is not the entry's ($avant_surligne pixels before, $surligne after)" >&2
      echec=1
    fi
  fi

  # The centre button on the program, then on the installer (Jardin Facile,
  # four entries down): each runs at the root of the system's drive.
  local programme= installateur=
  if [ "$nom" = disque ]; then
    programme='D:\zelvo\programmes\vie\budget\lancer.exe'
    installateur='D:\zelvo\programmes\vie\jardin\setup.exe'
  fi
  # Presses the centre button; the marker file says what ran, and where.
  centre_lance() { # WHAT FILE EXPECTED FAILURE
    xdotool mousemove --window "$fenetre" 592 426 mousedown 1 sleep 0.3 mouseup 1
    if attendre test -s "$2"; then
      verifier_marque "$nom" "$1" "$2" "$3" || echec=1
    else
      echo "FAIL ($nom): the centre button did not run $4" >&2
      echec=1
    fi
  }
  centre_lance "the program entry's program" "$marque" "$programme" "the entry's program"
  rm -f "$marque"
  xdotool key Down Down Down Down
  sleep 0.5
  centre_lance "the installer entry's installer" "$marque_installateur" "$installateur" "the installer entry's installer"
  rm -f "$marque" "$marque_installateur"

  # A second start: the box that says so, and nothing else.
  (cd "$travail" && exec wine 'D:\DALMOR.EXE') >"$travail/sortie-$nom-2.txt" 2>&1 &
  local pid2=$!
  local boite
  boite=$(fenetre_nommee "L'interface est déjà lancée" 300)
  if [ -n "$boite" ]; then
    capture "$nom-instance"
    xdotool windowactivate --sync "$boite" 2>/dev/null || xdotool windowfocus "$boite" 2>/dev/null || true
    # To the focused box, not by its id: the box closes on the press, and
    # xdotool, finding no window for the release, would leave Return held,
    # repeating into the next window (which would then run its entry again
    # and again).
    xdotool key Return
    xdotool keyup Return 2>/dev/null || true
    if ! attendre fini "$pid2"; then
      echo "FAIL ($nom): the second start did not end after its box" >&2
      kill "$pid2" 2>/dev/null || true
      echec=1
    else
      echo "ok ($nom): a second start said the interface runs already, and ended"
    fi
  else
    echo "FAIL ($nom): a second start showed no box" >&2
    kill "$pid2" 2>/dev/null || true
    echec=1
  fi
  wait "$pid2" 2>/dev/null || true

  # The quit button: lit under the pointer, then pressed; the process ends
  # once its sounds are heard.
  local son_avant
  son_avant=$(taille_son)
  xdotool mousemove --window "$fenetre" 650 170
  sleep 0.5
  xdotool click 1
  if ! attendre fini "$pid"; then
    echo "FAIL ($nom): the quit button did not end the process" >&2
    kill "$pid" 2>/dev/null || true
    echec=1
  else
    echo "ok ($nom): the quit button ended the process"
    if [ "$(taille_son)" -gt "$son_avant" ]; then
      echo "ok ($nom): the quit sounds reached the audio device ($(( $(taille_son) - son_avant )) bytes)"
    else
      echo "FAIL ($nom): no quit sound reached the audio device" >&2
      echec=1
    fi
  fi
  wait "$pid" 2>/dev/null || true
  pid=
  if [ -n "$(xdotool search --onlyvisible --name '^Dalmor$' 2>/dev/null)" ]; then
    echo "FAIL ($nom): a Dalmor window is still shown" >&2
    echec=1
  fi
  [ "$echec" -eq 0 ] || cat "$travail/sortie-$nom.txt" >&2
  return "$echec"
}

echec=0
essayer xvfb || echec=1
openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1
essayer openbox || echec=1

# The disc image as it ships, as the drive D:.
if [ -n "$image" ]; then
  disque=$travail/disque
  mkdir -p "$disque"
  fuseiso -p "$image" "$disque"
  if [ -f "$disque/DALMOR.EXE" ] && [ -f "$disque/AUTORUN.INF" ]; then
    lecteur_d "$disque"
    # The disc's own programs: from a read-only disc they write their mark
    # where the variable says, inherited through DALMOR.EXE.
    marque=$travail/marque-disque
    marque_installateur=$marque
    export ZELVO_DEMO_MARQUE="Z:${marque//\//\\}"
    essayer disque || echec=1
    unset ZELVO_DEMO_MARQUE
    mapfile -t programmes_disque < <(find "$disque" -iname '*.exe')
    if python3 cmake/pe_amovible.py --verifier "${programmes_disque[@]}"; then
      echo "ok (disque): the ${#programmes_disque[@]} Windows programs of the disc run from swap when on removable media"
    else
      echo "FAIL (disque): a Windows program of the disc lacks IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP" >&2
      echec=1
    fi
  else
    echo "FAIL (disque): no DALMOR.EXE and AUTORUN.INF at the root of $image" >&2
    echec=1
  fi
  wineserver -k 2>/dev/null || true
  fusermount -u "$disque" 2>/dev/null || true
fi

if [ "$echec" -ne 0 ]; then
  echo "essai_windows: FAILED" >&2
  exit 1
fi
echo "essai_windows: DALMOR.EXE passed under Wine ($(wine --version 2>/dev/null)), with and without openbox${image:+, and from $image}"
