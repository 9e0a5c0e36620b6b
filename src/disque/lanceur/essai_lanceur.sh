#!/usr/bin/env bash
# The disc's launcher on a tiny disc of its own: a stand-in interface (.dalmor,
# a script that writes down that it ran), a list of system libraries, and
# stand-ins for the desktop's message boxes that write down what they were
# asked to show. Each case says which libraries are listed, which box
# programs the desktop has, and what must follow: the interface started or
# not, the words on the terminal, the box. Then, as root, a real library of
# this system hidden behind an empty file in a private mount namespace.
#   essai_lanceur.sh LAUNCHER
set -uo pipefail
lanceur=$(realpath "$1")
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec=0

disque=$travail/disque
mkdir -p "$disque/qt" "$travail/bin" "$travail/lib"
cp "$lanceur" "$disque/dalmor"
printf '#!/bin/sh\necho "$0 $*" > "%s/lance"\n' "$travail" > "$disque/.dalmor"
chmod +x "$disque/.dalmor"

# A library that no system has, and one a folder of LD_LIBRARY_PATH holds as
# an empty file: neither resolves. A copy of the C library under another name
# in that folder does.
: > "$travail/lib/libvide.so.1"
cp "$(ldconfig -p | awk '$1 == "libc.so.6" && /x86-64/ { print $NF; exit }')" "$travail/lib/libcopie.so.1"

# One run: LIST is the disc's library list, BOXES the box programs on the
# PATH. Sets $code, and leaves the terminal's words in $travail/sortie and
# the box's in $travail/boite.
# The launcher checks nothing when the interface is wholly in memory (it
# started a moment ago): each run but one starts with it out of memory.
oublier() {
  [ -e "$disque/.dalmor" ] || return 0
  python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
os.fsync(fd)
os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)' "$disque/.dalmor"
}

lancer() {
  local liste=$1 boites=$2
  printf '%b' "$liste" > "$disque/qt/systeme.lst"
  [ "${GARDER:-0}" = 1 ] || oublier
  rm -f "$travail/bin/"* "$travail/lance" "$travail/boite"
  for b in $boites; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/boite"\n' "$b" "$travail" > "$travail/bin/$b"
    chmod +x "$travail/bin/$b"
  done
  (cd / && env -i PATH="$travail/bin:/usr/bin:/bin" DISPLAY=:99 LD_LIBRARY_PATH="$travail/lib" \
      "$disque/dalmor" --un-argument) >"$travail/sortie" 2>&1
  code=$?
  # A box left open beside the interface writes down a moment later.
  for _ in $(seq 20); do [ -n "$boites" ] && [ ! -s "$travail/boite" ] && sleep 0.05; done
}

verifier() {
  local nom=$1 attendu=$2 ok=1
  shift 2
  if [ "$attendu" = lance ] && [ ! -s "$travail/lance" ]; then
    echo "FAIL ($nom): the interface did not start"; ok=0
  elif [ "$attendu" = arrete ] && [ -e "$travail/lance" ]; then
    echo "FAIL ($nom): the interface started"; ok=0
  fi
  for motif in "$@"; do
    case $motif in
      sortie:*) grep -q -- "${motif#sortie:}" "$travail/sortie" || { echo "FAIL ($nom): the terminal lacks '${motif#sortie:}'"; ok=0; } ;;
      boite:*) grep -q -- "${motif#boite:}" "$travail/boite" 2>/dev/null || { echo "FAIL ($nom): the box lacks '${motif#boite:}'"; ok=0; } ;;
      sans-boite) [ ! -e "$travail/boite" ] || { echo "FAIL ($nom): a box was shown"; ok=0; } ;;
      muet) [ ! -s "$travail/sortie" ] || { echo "FAIL ($nom): it spoke"; ok=0; } ;;
    esac
  done
  if [ "$ok" = 1 ]; then
    echo "ok ($nom)"
  else
    echo "--- terminal:"; cat "$travail/sortie"; echo "--- box:"; cat "$travail/boite" 2>/dev/null
    echec=1
  fi
}

present='libc.so.6 interface libc6 glibc\nlibcopie.so.1 interface paquet-copie copie\n'

lancer "$present" "zenity kdialog"
verifier "all present" lance muet sans-boite
grep -q -- "--un-argument" "$travail/lance" || { echo "FAIL: the interface lost its arguments"; echec=1; }

lancer "${present}libabsente.so.7 interface paquet-deb paquet-rpm\nlibvide.so.1 interface paquet-vide vide-rpm\n" "zenity kdialog"
verifier "missing for the interface" arrete \
  "sortie:libabsente.so.7 : paquet paquet-deb (Debian, Ubuntu), paquet-rpm (Fedora)" "sortie:libvide.so.1" \
  "boite:^zenity --error" "boite:libabsente.so.7 : paquet paquet-deb" "boite:libvide.so.1"
[ "$code" -ne 0 ] || { echo "FAIL: a launcher that cannot start the interface ended with 0"; echec=1; }

lancer "${present}libabsente.so.7 interface paquet-deb paquet-rpm\n" "kdialog xmessage"
verifier "no zenity: kdialog" arrete "boite:^kdialog .*--error" "boite:libabsente.so.7"

lancer "${present}libabsente.so.7 interface paquet-deb paquet-rpm\n" "xmessage notify-send"
verifier "no zenity nor kdialog: xmessage" arrete "boite:^xmessage" "boite:libabsente.so.7"

lancer "${present}libabsente.so.7 interface paquet-deb paquet-rpm\n" ""
verifier "no box program: the terminal still" arrete "sortie:libabsente.so.7 : paquet paquet-deb"

lancer "${present}libson.so.3 son paquet-son son-rpm\n" "zenity"
verifier "missing for the sounds: said, and the interface starts" lance \
  "sortie:sans les sons" "sortie:libson.so.3 : paquet paquet-son" "boite:libson.so.3"

lancer "${present}libgreffon.so.2 greffon paquet-g g-rpm\n" "zenity"
verifier "missing for a plugin: a word on the terminal" lance "sortie:libgreffon.so.2" sans-boite

# Wholly in memory (as after a start a moment ago): straight in.
cat "$disque/.dalmor" > /dev/null
GARDER=1 lancer "${present}libabsente.so.7 interface paquet-deb paquet-rpm\n" "zenity"
verifier "the interface in memory: no check" lance muet sans-boite

rm "$disque/.dalmor"
lancer "$present" "zenity"
verifier "the interface missing from the disc" arrete "sortie:ne peut pas s'ouvrir" "boite:\.dalmor"
printf '#!/bin/sh\necho "$0 $*" > "%s/lance"\n' "$travail" > "$disque/.dalmor"
chmod +x "$disque/.dalmor"

# A library of this system hidden in a private mount namespace.
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null; then
  cible=$(ldconfig -p | awk '$1 == "libharfbuzz.so.0" && /x86-64/ { print $NF; exit }')
  if [ -n "$cible" ]; then
    printf 'libharfbuzz.so.0 interface libharfbuzz0b harfbuzz\n' > "$disque/qt/systeme.lst"
    printf '#!/bin/sh\necho "zenity $*" >> "%s/boite"\n' "$travail" > "$travail/bin/zenity"
    chmod +x "$travail/bin/zenity"
    rm -f "$travail/lance" "$travail/boite"
    oublier
    : > "$travail/vide"
    unshare --mount --propagation private -- sh -c '
      mount --bind "$1" "$2" && cd / && env -i PATH="$3:/usr/bin:/bin" DISPLAY=:99 "$4"' \
      sh "$travail/vide" "$cible" "$travail/bin" "$disque/dalmor" >"$travail/sortie" 2>&1
    verifier "libharfbuzz hidden in a mount namespace" arrete \
      "sortie:libharfbuzz.so.0 : paquet libharfbuzz0b (Debian, Ubuntu), harfbuzz (Fedora)" \
      "boite:libharfbuzz.so.0 : paquet libharfbuzz0b"
    # Outside the namespace it is there again.
    lancer 'libharfbuzz.so.0 interface libharfbuzz0b harfbuzz\n' "zenity"
    verifier "libharfbuzz present" lance muet
  fi
else
  echo "skipped: hiding a library needs root and unshare"
fi

exit "$echec"
