#!/usr/bin/env bash
# What DALMOR.EXE reads from a CD drive before its window shows: the demo CD
# with DALMOR.EXE (stripped, as the disc carries it) at its root, made into
# an image, served by the drive model of tools/lecteur/ (24x: 3.6 MB/s, 90 ms
# a jump; cold at every run), mapped as Wine's drive D: and started from its
# root as AutoPlay does. Prints the medians of tools/lecteur/mesurer.py (first
# map, first frame, bytes and places read before the frame), then, file by
# file, what the last run read (the program is ended at its first frame).
# Wine's server and services are started before the runs and kept between
# them: the runs time the program, not Wine's own start. The same runs from
# the hard disk follow, for comparison. As root (FUSE), on
# an X display of its own. A benchmark, not a test.
#   scripts/mesurer_windows.sh [DALMOR.EXE]       (PAIRES=3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
B=build-windows
. scripts/wine_commun.sh
programmes_windows "${1:-}" || { echo "mesurer_windows: no DALMOR.EXE built in $B/" >&2; exit 1; }

travail=$(mktemp -d /tmp/dalmor-mesure-windows.XXXXXX)
xvfb_pid=
nettoyer() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$travail"
}
trap nettoyer EXIT

environnement_wine
prefixe_wine
arbre=$travail/arbre
cd_windows "$arbre"
x86_64-w64-mingw32-strip "$arbre/DALMOR.EXE"
xorriso -no_rc -report_about WARNING -outdev "$travail/cd.iso" -volid ZELVO_60 -joliet on -rockridge on \
  -map "$arbre" / -commit >/dev/null 2>&1
xorriso -no_rc -indev "$travail/cd.iso" -find / -type f -exec report_lba -- >"$travail/carte" 2>/dev/null
# Run in the mounted disc's root: the disc becomes D:, DALMOR.EXE starts there.
cat >"$travail/lancer.sh" <<EOF
#!/bin/sh
ln -sfn "\$PWD" "$WINEPREFIX/dosdevices/d:"
exec wine 'D:\\DALMOR.EXE'
EOF

ecran_xvfb "$travail/ecran"
# The server the prefix's settings started may linger a moment: a persistent
# one starts once it is gone.
wineserver -w
wineserver -p
wine cmd /c exit >/dev/null 2>&1

journaux=$travail/journaux
/usr/bin/python3 tools/lecteur/mesurer.py --paires "${PAIRES:-3}" --journaux "$journaux" \
  --cote DALMOR.EXE "$arbre" "$travail/carte" "sh $travail/lancer.sh"

# The same tree from the hard disk, for what Wine and the program cost
# without the drive.
echo "from the hard disk:"
/usr/bin/python3 tools/lecteur/mesurer.py --paires "${PAIRES:-3}" --sur-place \
  --cote "DALMOR.EXE" "$arbre" "$travail/carte" "sh $travail/lancer.sh"

echo "DALMOR.EXE on the disc: $(stat -c %s "$arbre/DALMOR.EXE") bytes"
dernier=$(ls "$journaux"/*.journal | sort | tail -1)
/usr/bin/python3 - "$dernier" <<'EOF'
import collections, sys
par_fichier = collections.defaultdict(lambda: [0, 0, 0])
for ligne in open(sys.argv[1], encoding="utf-8", errors="surrogateescape"):
    c = ligne.rstrip("\n").split(" ", 8)
    f = par_fichier[c[8]]
    f[0] += int(c[3]); f[1] += 1; f[2] += int(c[2])
print("last run, file by file: bytes, reads, jumps")
for chemin, (octets, lectures, sauts) in sorted(par_fichier.items(), key=lambda x: -x[1][0]):
    print("%10d %5d %4d  %s" % (octets, lectures, sauts, chemin))
EOF
