#!/bin/sh
# « Notes, agenda » : programme de démonstration du CD Zelvo n°60.
# Il ouvre sa page de présentation, posée à côté de lui.
page="$(dirname "$0")/lisezmoi.html"
command -v xdg-open >/dev/null 2>&1 || exit 0
exec xdg-open "$page"
