#!/usr/bin/env bash
# The disc as a reader's desktop without Qt gets it: the image mounted
# read-only through fuseiso, every file of the system's Qt hidden behind an
# empty file (a private mount namespace: needs root), and the interface
# started from the disc under Xvfb, through the file `dalmor` at the root and
# the desktop entry. It checks that the window maps, that a press on a sector
# fills the list and that the centre button runs the entry's target. Then a
# system library hidden the same way: the launcher names it and its package
# on the terminal and in a box. Then the disc from a copy of its tree below a
# folder whose name holds a 0xE9 byte and a backslash, through autorun.sh.
# Every wait is bounded.
#   scripts/essai_disque.sh [IMAGE]     (default build/disque/zelvo.iso)
set -euo pipefail
cd "$(dirname "$0")/.."
image=$(realpath "${1:-build/disque/zelvo.iso}")

. scripts/disque_commun.sh
isoler "$0" "$image"

travail=$DALMOR_DISQUE_TRAVAIL
disque="$travail/disque"
outils=$PWD/tools/lecteur
xvfb_pid=
nettoyer() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  fusermount -u "$disque" 2>/dev/null || true
}
trap nettoyer EXIT

cacher_qt_systeme
ecran_xvfb "$DALMOR_DISQUE_TRAVAIL/ecran"

# One run: starts the disc at ROOT one way (FACON: "dalmor", the file at the
# root as a file manager runs it when double-clicked; "autorun.sh"; "entree",
# the desktop entry's Exec line as a desktop runs it), waits for the window,
# presses the Vie pratique sector and the centre button, and waits for the
# marker that the entry's target writes.
essayer() {
  local nom=$1 racine=$2 marque=$3 facon=$4
  rm -f "$marque"
  case $facon in
    entree) (cd / && exec python3 "$outils/entree.py" "$racine/zelvo.desktop") >"$travail/sortie.txt" 2>&1 & ;;
    *) (cd / && exec "$racine/$facon") >"$travail/sortie.txt" 2>&1 & ;;
  esac
  local pid=$!
  local fenetre=
  for _ in $(seq 150); do
    fenetre=$(xdotool search --onlyvisible --name '^Dalmor$' 2>/dev/null | head -1) && [ -n "$fenetre" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if [ -z "$fenetre" ]; then
    echo "FAIL ($nom): no window mapped" >&2
    echo "windows shown: $(fenetres_montrees)" >&2
    kill -0 "$pid" 2>/dev/null && echo "the process is still running" >&2 || echo "the process ended" >&2
    cat "$travail/sortie.txt" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  echo "ok ($nom): window mapped"
  sleep 1
  if [ -n "${DALMOR_ESSAI_CAPTURES:-}" ]; then
    mkdir -p "$DALMOR_ESSAI_CAPTURES"
    import -window root "$DALMOR_ESSAI_CAPTURES/$nom.png" 2>/dev/null || true
  fi
  # A sector (Vie pratique), then the centre button, in the window's pixels.
  # Held as a hand holds it: a press on the skin also starts a window drag,
  # which a window manager takes over only after the press.
  xdotool mousemove --window "$fenetre" 545 362 mousedown 1 sleep 0.3 mouseup 1
  sleep 1
  if [ -n "${DALMOR_ESSAI_CAPTURES:-}" ]; then
    import -window root "$DALMOR_ESSAI_CAPTURES/$nom-liste.png" 2>/dev/null || true
  fi
  xdotool mousemove --window "$fenetre" 592 426 mousedown 1 sleep 0.3 mouseup 1
  for _ in $(seq 50); do [ -s "$marque" ] && break; sleep 0.2; done
  [ -s "$marque" ] && echo "   the target opened $(cat "$marque")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The program's own page, not the program handed to the desktop as a file.
  if ! grep -q 'zelvo/programmes/vie/budget/lisezmoi.html$' "$marque" 2>/dev/null; then
    echo "FAIL ($nom): the entry's target did not run" >&2
    cat "$travail/sortie.txt" >&2
    return 1
  fi
  echo "ok ($nom): a sector filled the list and the centre button ran the entry's target"
}

echec=0

# The first entry of Vie pratique is a program of the disc that hands its page
# to xdg-open: a stand-in for xdg-open, first in the PATH the interface passes
# on, writes down the page it was given.
mkdir -p "$travail/bin"
marque="$travail/marque"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" > "%s"\n' "$marque" > "$travail/bin/xdg-open"
chmod +x "$travail/bin/xdg-open"
export PATH="$travail/bin:$PATH"

# 1. The image, mounted read-only.
mkdir -p "$disque"
fuseiso -p "$image" "$disque"
[ -x "$disque/autorun.sh" ] || { echo "FAIL: autorun.sh missing or not executable on the disc" >&2; exit 1; }
[ -x "$disque/dalmor" ] || { echo "FAIL: dalmor missing or not executable on the disc" >&2; exit 1; }
# The file a reader double-clicks needs nothing beyond the C library.
besoins=$(readelf -d "$disque/dalmor" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
if [ "$besoins" != "libc.so.6 " ]; then
  echo "FAIL: the disc's dalmor needs more than the C library: $besoins" >&2
  echec=1
fi
essayer disque "$disque" "$marque" dalmor || echec=1
openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1
essayer disque-openbox-entree "$disque" "$marque" entree || echec=1
kill "$openbox_pid" 2>/dev/null || true
wait "$openbox_pid" 2>/dev/null || true

# 2. A desktop without a library the interface needs: the launcher names it
#    and its packages, on its standard error and in a box (a stand-in for
#    zenity, first in the PATH, writes down what it was asked to show), and
#    the interface does not start. Then one the sounds alone need: the same
#    words, and the window opens all the same.
manque() {
  local nom=$1 soname=$2 paquet=$3 fenetre_attendue=$4
  local chemin
  chemin=$(ldconfig -p | awk -v n="$soname" '$1 == n && /x86-64/ { print $NF; exit }')
  [ -n "$chemin" ] || { echo "FAIL ($nom): $soname is not on this machine" >&2; return 1; }
  mount --bind "$travail/vide" "$chemin"
  rm -f "$travail/boite.txt"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$travail/boite.txt" > "$travail/bin/zenity"
  chmod +x "$travail/bin/zenity"
  (cd / && exec "$disque/dalmor") >"$travail/sortie.txt" 2>&1 &
  local pid=$! fenetre=
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    fenetre=$(xdotool search --onlyvisible --name '^Dalmor$' 2>/dev/null | head -1) && [ -n "$fenetre" ] && break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  umount "$chemin"
  rm -f "$travail/bin/zenity"
  local ok=0
  grep -q "$soname.*$paquet" "$travail/sortie.txt" || { echo "FAIL ($nom): nothing said on the terminal" >&2; ok=1; }
  grep -q "$soname.*$paquet" "$travail/boite.txt" 2>/dev/null || { echo "FAIL ($nom): no box" >&2; ok=1; }
  if [ "$fenetre_attendue" = oui ] && [ -z "$fenetre" ]; then
    echo "FAIL ($nom): the window did not open" >&2; ok=1
  elif [ "$fenetre_attendue" = non ] && [ -n "$fenetre" ]; then
    echo "FAIL ($nom): the interface started without $soname" >&2; ok=1
  fi
  if [ "$ok" -ne 0 ]; then
    cat "$travail/sortie.txt" >&2
    return 1
  fi
  echo "ok ($nom): $(head -1 "$travail/sortie.txt")"
}
manque sans-harfbuzz libharfbuzz.so.0 libharfbuzz0b non || echec=1
manque sans-kerberos libgssapi_krb5.so.2 libgssapi-krb5-2 oui || echec=1

# 3. A copy of the disc's tree below a folder named with a 0xE9 byte (an old
#    Latin-1 disc label) and a backslash.
bizarre="$travail/$(printf 'CD Zelvo n\xb060 \xe9t\xe9\\copie')"
cp -a "$disque" "$bizarre"
essayer "dossier-0xE9-barre-inverse" "$bizarre" "$marque" autorun.sh || echec=1

if [ "$echec" -ne 0 ]; then
  echo "FAIL: the disc does not start as it should" >&2
  exit 1
fi
echo "The disc starts with no system Qt, from the image and from a folder with an undecodable name."
