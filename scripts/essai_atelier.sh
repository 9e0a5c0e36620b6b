#!/usr/bin/env bash
# The makers' tool as installed, on a desktop without Qt: every file of the
# system's Qt hidden behind an empty file (a private mount namespace: needs
# root), the installed `dalmor-atelier` checks the demo media tree, draws its
# proof sheet and burns its disc, each with the install's own Qt. Then the
# refusals a maker meets first: an image written inside the tree, and an
# install without its private Qt.
#   scripts/essai_atelier.sh [INSTALLE]     (default build/disque/installe)
set -euo pipefail
cd "$(dirname "$0")/.."
installe=$(realpath "${1:-build/disque/installe}")

. scripts/disque_commun.sh
isoler "$0" "$installe"

travail=$DALMOR_DISQUE_TRAVAIL
outil="$installe/atelier/dalmor-atelier"
cacher_qt_systeme
echec() { echo "essai_atelier: $*" >&2; exit 1; }

mkdir -p "$travail/mois"
cp -a media/. "$travail/mois/"

sortie=$("$outil" verifier "$travail/mois" 2>"$travail/erreurs") || { cat "$travail/erreurs" >&2; echec "verifier failed"; }
grep -q "0 erreur, 0 avertissement" <<<"$sortie" || echec "verifier: $sortie"
echo "verifier, the system's Qt hidden: $sortie"

"$outil" planche "$travail/mois" "$travail/planche.pdf" 2>"$travail/erreurs" \
  || { cat "$travail/erreurs" >&2; echec "planche failed"; }
pdfinfo "$travail/planche.pdf" | grep -E "^Pages:" || echec "planche: no PDF"

# The burn itself, its start profiled from the tree.
"$outil" graver "$travail/mois" "$travail/zelvo.iso" >"$travail/sortie" 2>"$travail/erreurs" \
  || { cat "$travail/erreurs" >&2; echec "graver failed"; }
[ -s "$travail/zelvo.iso" ] || echec "graver: no image"
if grep -q "RockRidge filesystem manipulator\|Traceback" "$travail/erreurs"; then
  cat "$travail/erreurs" >&2; echec "graver let another program's noise through"
fi
echo "graver, the system's Qt hidden: $(tail -1 "$travail/erreurs")"

# An image inside the tree, and an install without its private Qt: refused
# before any work.
set +e
"$outil" graver "$travail/mois" "$travail/mois/zelvo.iso" >/dev/null 2>"$travail/erreurs"
code=$?
set -e
[ "$code" -eq 2 ] && grep -q "irait sur le disque suivant" "$travail/erreurs" || { cat "$travail/erreurs" >&2; echec "image in the tree not refused"; }
cp -a "$installe" "$travail/simple"
rm -rf "$travail/simple/qt"
set +e
"$outil" graver "$travail/mois" "$travail/simple.iso" --interface "$travail/simple" >/dev/null 2>"$travail/erreurs"
code=$?
set -e
[ "$code" -eq 1 ] && grep -q "n'a pas son Qt privé" "$travail/erreurs" && [ ! -e "$travail/simple.iso" ] \
  || { cat "$travail/erreurs" >&2; echec "an install without its private Qt not refused"; }
echo "essai_atelier: the installed tool runs without the system's Qt, and refuses first"
