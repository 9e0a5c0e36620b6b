#!/bin/sh
# Installateur de l'explorateur de CD Zelvo (CD de démonstration).
# Il n'installe rien : il ouvre la page installation.html voisine.
page="$(dirname "$0")/installation.html"
command -v xdg-open >/dev/null 2>&1 || exit 0
exec xdg-open "$page"
