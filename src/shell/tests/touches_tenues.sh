#!/usr/bin/env bash
# The real window on a private X screen, its event loop slowed down (the
# process stopped and continued every few hundredths of a second, as on a
# loaded machine, so that the window system's events arrive late and in
# bursts): a held Enter in the list runs the entry's program once, a held F1
# turns help mode on once, and leaving help mode with its button gives back
# the list as F1 does, its entry highlighted.
#   touches_tenues.sh EXE MEDIA     (DALMOR_CAPTURES=DIR keeps the screenshots)
set -euo pipefail
exe=$(realpath "$1")
media=$(realpath "$2")
cd "$(dirname "$0")/../../.."
. scripts/ecran_commun.sh

for outil in Xvfb xdotool import compare unshare; do
  command -v "$outil" >/dev/null || { echo "SKIP: $outil missing"; exit 0; }
done

# The single-instance lock of another running interface is not ours to meet.
if [ -z "${DALMOR_TOUCHES_ISOLE:-}" ] && [ "$(id -u)" -eq 0 ]; then
  DALMOR_TOUCHES_ISOLE=1 exec unshare --net -- "$0" "$@"
fi

travail=$(mktemp -d)
trap 'kill "${pid:-}" "${ralenti:-}" 2>/dev/null || true; kill "${xvfb_pid:-}" 2>/dev/null || true; [ -n "${DALMOR_CAPTURES:-}" ] && cp "$travail/sortie.txt" "$marque" "$DALMOR_CAPTURES/" 2>/dev/null; rm -rf "$travail"' EXIT

# The program beside a copy of the media tree; each opening the entry's
# program asks of the desktop is written down.
mkdir -p "$travail/cd" "$travail/bin"
cp "$exe" "$travail/cd/dalmor"
cp -r "$media/." "$travail/cd/"
marque="$travail/ouvertures"
: > "$marque"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$marque" > "$travail/bin/xdg-open"
chmod +x "$travail/bin/xdg-open"
export PATH="$travail/bin:$PATH"

ecran_xvfb "$travail/ecran"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$travail/cd/dalmor" >"$travail/sortie.txt" 2>&1 &
pid=$!
attendre_fenetre "$travail/sortie.txt"
sleep 1
echec=0

capture() {
  import -window root "$travail/$1.png" 2>/dev/null
  if [ -n "${DALMOR_CAPTURES:-}" ]; then mkdir -p "$DALMOR_CAPTURES"; cp "$travail/$1.png" "$DALMOR_CAPTURES/"; fi
}
# The list's pixels on the screen (the window is centred on 1024x768).
liste() {
  convert "$travail/$1.png" -crop 125x134+$((112 + 493))+$((84 + 112)) +repage "$travail/$1-liste.png"
}
ouvertures() { wc -l < "$marque"; }

# Slows the process's event loop: stopped, continued, again and again.
ralentir() {
  ( while :; do kill -STOP "$pid" 2>/dev/null; sleep 0.07; kill -CONT "$pid" 2>/dev/null; sleep 0.03; done ) &
  ralenti=$!
}
normal() {
  kill "$ralenti" 2>/dev/null || true
  wait "$ralenti" 2>/dev/null || true
  ralenti=
  # Running again for sure, whatever the loop was doing when it ended.
  for _ in 1 2 3; do kill -CONT "$pid"; sleep 0.1; done
  attendre test "$(cut -d' ' -f3 "/proc/$pid/stat")" != T
}

# Vie pratique, then its first entry by keyboard.
xdotool mousemove --window "$fenetre" 545 362 mousedown 1 sleep 0.2 mouseup 1
sleep 1
xdotool key Down
sleep 0.5

# Enter held two seconds, slowed: one opening.
for essai in 1 2 3; do
  avant=$(ouvertures)
  ralentir
  xdotool keydown Return
  sleep 2
  xdotool keyup Return
  normal
  sleep 1.5
  n=$(( $(ouvertures) - avant ))
  if [ "$n" -eq 1 ]; then
    echo "ok: Enter held 2 s on a slowed loop opened the entry once (try $essai)"
  else
    echo "FAIL: Enter held 2 s on a slowed loop opened the entry $n times (try $essai)" >&2
    echec=1
  fi
done

capture avant-aide
liste avant-aide
# F1 held two seconds, slowed: help mode on once, so Enter then opens nothing.
for essai in 1 2; do
  ralentir
  xdotool keydown F1
  sleep 2
  xdotool keyup F1
  normal
  sleep 1
  avant=$(ouvertures)
  xdotool key Return
  sleep 1
  if [ "$(ouvertures)" -eq "$avant" ]; then
    echo "ok: F1 held 2 s on a slowed loop left help mode on (try $essai)"
  else
    echo "FAIL: F1 held 2 s on a slowed loop left help mode off (try $essai)" >&2
    echec=1
  fi
  [ "$essai" -eq 1 ] && { xdotool key Escape; sleep 1; }
done
capture aide

# Out of help mode by its button, with the mouse: the list as before, the
# entry whose record shows highlighted, and Enter opens it.
xdotool mousemove --window "$fenetre" 640 135 sleep 0.5 mousemove --window "$fenetre" 645 138 sleep 0.5 \
  mousedown 1 sleep 0.2 mouseup 1
sleep 1.5
xdotool mousemove --window "$fenetre" 300 420
sleep 0.5
capture apres-bouton
liste apres-bouton
if compare -metric AE "$travail/avant-aide-liste.png" "$travail/apres-bouton-liste.png" null: 2>/dev/null; then
  echo "ok: the help button gave back the list with its entry highlighted"
else
  echo "FAIL: the list after the help button differs from the list before help mode" >&2
  echec=1
fi
avant=$(ouvertures)
xdotool key Return
sleep 1.5
if [ "$(ouvertures)" -eq $((avant + 1)) ]; then
  echo "ok: Enter after the help button opened the entry"
else
  echo "FAIL: Enter after the help button did not open the entry once" >&2
  echec=1
fi

xdotool key alt+F4
attendre fini "$pid" || { echo "FAIL: Alt+F4 did not end the process" >&2; echec=1; }
exit "$echec"
