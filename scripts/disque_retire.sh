#!/usr/bin/env bash
# The disc taken out of its drive while the window is open. The image is
# mounted through fuseiso with the system's Qt hidden (a private mount
# namespace: needs root), the interface started from it under Xvfb; once its
# window is up, fuseiso is killed (the drive is empty: every read of the disc
# fails) and the page cache dropped, then every part of the machine is used:
# help mode and its texts, the wheel, the list, the centre button, the lens
# and its question, the banner, minimise. The process must stay alive through
# all of it and end normally on Alt+F4. Its memory before and after the copy
# of its code from the disc is printed.
#   scripts/disque_retire.sh [IMAGE]     (default build/disque/zelvo.iso)
# DALMOR_RETIRE_CAPTURE=file.png keeps a screenshot of the window at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
image=$(realpath "${1:-build/disque/zelvo.iso}")

. scripts/disque_commun.sh
isoler "$0" "$image"

travail=$DALMOR_DISQUE_TRAVAIL
disque="$travail/disque"
xvfb_pid=
pid=
nettoyer() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  fusermount -u -z "$disque" 2>/dev/null || true
}
trap nettoyer EXIT

cacher_qt_systeme
ecran_xvfb "$DALMOR_DISQUE_TRAVAIL/ecran"

memoire() { awk '/^(VmRSS|VmHWM|RssAnon|RssFile):/ { printf "%s %s kB  ", $1, $2 }' "/proc/$1/status"; echo; }
vivant() { kill -0 "$pid" 2>/dev/null; }
echec=0
ko() { echo "FAIL: $*" >&2; echec=1; }

mkdir -p "$disque"
fuseiso -p "$image" "$disque"
fuse_pid=$(pgrep -n -x fuseiso)
# Started as a reader who opens the disc and double-clicks the program: our
# child, so that how it ends is seen.
(cd / && exec "$disque/dalmor") >"$travail/sortie.txt" 2>&1 &
lanceur=$!
attendre_fenetre "$travail/sortie.txt"
pid=$(xdotool getwindowpid "$fenetre")
echo "ok: window mapped (process $pid)"
echo "   memory at the first frame: $(memoire "$pid")"
# The copy runs a moment after the start, the sound module's when it is loaded.
sleep 6
echo "   memory once copied:        $(memoire "$pid")"

# The drive is empty from now on.
kill -KILL "$fuse_pid"
sync
echo 3 > /proc/sys/vm/drop_caches 2>/dev/null || echo "   (page cache not dropped: not allowed here)"
sleep 1

# Every part, as a user would go on using the window.
cle() { xdotool key --window "$fenetre" --clearmodifiers "$@" 2>/dev/null || true; sleep 0.5; }
appui() { xdotool mousemove --window "$fenetre" "$1" "$2" mousedown 1 sleep 0.2 mouseup 1 2>/dev/null || true; sleep 0.8; }
xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
cle F1                         # help mode: the texts come from the program
for p in "545 362" "592 426" "300 300" "700 150" "100 500"; do
  xdotool mousemove --window "$fenetre" $p 2>/dev/null || true; sleep 0.3
done
cle Escape
appui 545 362                  # a sector: its catalogue is on the disc, now gone
cle Down; cle Down; cle Return
appui 592 426                  # the centre button: its target is gone
for _ in $(seq 12); do cle Tab; done
cle space
# Any box that opened (the lens's question) is answered.
for _ in 1 2 3; do
  boite=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -v "^$fenetre$" | head -1 || true)
  [ -n "$boite" ] && { xdotool key --window "$boite" Escape 2>/dev/null || true; sleep 0.5; }
done
sleep 2                        # banner rotation and repaint
if [ -n "${DALMOR_RETIRE_CAPTURE:-}" ]; then
  import -window root "$DALMOR_RETIRE_CAPTURE" 2>/dev/null || true
fi
vivant && echo "ok: still running after every part was used with the disc gone" || ko "the process died with the disc gone"

if vivant; then
  xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4 2>/dev/null || true
  for _ in $(seq 50); do vivant || break; sleep 0.2; done
  vivant && ko "Alt+F4 did not end the process"
fi
wait "$lanceur" 2>/dev/null && statut=0 || statut=$?
if [ "$statut" -ge 128 ]; then
  ko "the interface ended by signal $((statut - 128))"
else
  echo "ok: the interface ended with status $statut"
fi
pid=
exit "$echec"
