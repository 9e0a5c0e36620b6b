#!/bin/sh
# Installation de « Virus Sentinel 2000 » : démonstration du CD Zelvo n°60.
# Rien n'est copié sur l'ordinateur : le script ouvre sa notice.
page="$(dirname "$0")/installation.html"
command -v xdg-open >/dev/null 2>&1 || exit 0
exec xdg-open "$page"
