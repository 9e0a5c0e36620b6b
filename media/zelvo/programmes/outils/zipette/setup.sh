#!/bin/sh
# Installation de « Zipette 2.5 » : démonstration du CD Zelvo n°60.
# Rien n'est copié sur l'ordinateur : le script ouvre sa notice.
page="$(dirname "$0")/installation.html"
command -v xdg-open >/dev/null 2>&1 || exit 0
exec xdg-open "$page"
