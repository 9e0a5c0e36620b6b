#!/usr/bin/env bash
# Launch to first frame from a CD drive, as a reader gets it: the disc as it
# ships, started each way a reader starts it (the file `dalmor` at the root
# double-clicked, i.e. executed directly; autorun.sh; the desktop entry's Exec
# line), against the toolkit's floor (a frameless 800x600 Qt window showing
# the skin as a PNG file, with the same private Qt beside it, on a disc of its
# own), all served by the model of a 24x drive (tools/lecteur/), cold at every
# run, in one run, in turn.
#
#   scripts/mesurer_disque.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-disque at the top of the repository (configured
# RelWithDebInfo when new). Environment:
#   PAIRES=3           runs of each side (A B C D, then D C B A, ...)
#   SANS_BALAYAGE=1    adds a side: the interface itself (.dalmor) started
#                      directly, without the launcher's checks and sweep
#   CHAUD=1            warm instead: each run starts the program once on the
#                      drive, then times a second start on the same mount,
#                      each way in against the interface started directly
#   CHAUD=fuseiso      the same, the image read through fuseiso
#   CHAUD=disque       the same from the hard disk (the installed tree), and
#                      against the bare floor too (the system's Qt, no disc)
#   JOURNAUX=DIR       keeps each run's list of drive reads there
#   PRESSION=1         instead: a press on the WEB sector 0.5 s, 3 s and 8 s
#                      after the window maps (MOMENTS), cold from the drive,
#                      against the same press on a second start on the same
#                      mount (warm); PAIRES runs of each; then when the
#                      disc may leave its drive (no mapping of it left)
# Prints each run, then the medians: first map and first frame (s), MB read
# and separate places read before the first frame, the drive's limit for
# those bytes (bytes / 3.6 MB/s) and frame / limit; then the ratio of each
# side's first frame to the floor's (warm: to the direct start's), pair by
# pair. A benchmark, not a test: the exit status is 0 when everything could
# be measured.
# Needs root (FUSE mounts), /dev/fuse, xvfb-run, xorriso, patchelf,
# python3-fusepy and python3-xlib (scripts/dependances.sh).
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$racine/build-disque}")
paires=${PAIRES:-3}
python=/usr/bin/python3
lecteur=$racine/tools/lecteur

for outil in cmake xvfb-run xorriso patchelf fusermount "$python"; do
    command -v "$outil" >/dev/null || { echo "$outil is missing (scripts/dependances.sh)" >&2; exit 2; }
done
[[ -e /dev/fuse ]] || { echo "no /dev/fuse: the drive model needs FUSE" >&2; exit 2; }
"$python" -c 'import fusepy, Xlib' 2>/dev/null \
    || { echo "python3-fusepy and python3-xlib are needed (scripts/dependances.sh)" >&2; exit 2; }

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The disc as it ships (its private Qt and the `disque` target) and the
# floor's programs, in a build made before as in a new one.
cmake -S "$racine" -B "$build" -DDALMOR_DISQUE=ON -DDALMOR_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target disque plancher_premiere_image dalmor_peau_png >/dev/null

arbre=$build/disque/arbre
image=$build/disque/zelvo.iso
[[ -f $image ]] || { echo "no disc image: $image" >&2; exit 2; }
[[ -f $arbre/qt/prelecture.lst ]] \
    || echo "warning: the disc has no pre-read list (its profiling could not run)" >&2

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# Where each file lies on the disc.
carte() { xorriso -indev "$1" -find / -type f -exec report_lba -- 2>/dev/null; }
carte "$image" >"$travail/interface.carte"

# The floor's disc: its executable at the root with the interface's private
# Qt beside it (same libraries, same plugins, same qt.conf), no pre-read list,
# no sort weights, and the skin as a PNG file.
plancher=$travail/plancher
mkdir -p "$plancher"
cp -a "$arbre/qt" "$arbre/qt.conf" "$plancher/"
rm -f "$plancher/qt/prelecture.lst" "$plancher/qt/systeme.lst"
install -m 755 -s "$build/src/shell/mesure/plancher_premiere_image" "$plancher/"
# A DT_RPATH, as the interface's: it also serves the libraries' own needs.
patchelf --force-rpath --set-rpath '$ORIGIN/qt/lib' "$plancher/plancher_premiere_image"
QT_QPA_PLATFORM=offscreen "$build/src/shell/mesure/dalmor_peau_png" "$plancher/peau.png" 2>/dev/null
xorriso -no_rc -report_about WARNING -outdev "$travail/plancher.iso" -joliet on -rockridge on \
    -map "$plancher" / -commit >/dev/null 2>&1
carte "$travail/plancher.iso" >"$travail/plancher.carte"

journaux=()
[[ -n ${JOURNAUX:-} ]] && journaux=(--journaux "$JOURNAUX")
isoler=()
if [[ $(id -u) == 0 ]] && command -v unshare >/dev/null; then
    isoler=(unshare -n)
fi
if [[ ${PRESSION:-0} == 1 ]]; then
    # shellcheck disable=SC2086
    "${isoler[@]}" xvfb-run -a -s "-screen 0 1024x768x24" \
        "$python" "$lecteur/pression.py" --retrait --tours "$paires" --moments ${MOMENTS:-0.5 3 8} "${journaux[@]}" \
        "$arbre" "$travail/interface.carte" -- '{d}/dalmor'
    exit 0
fi

options=()
case ${CHAUD:-0} in
    0)
        cotes=(--cote racine "$arbre" "$travail/interface.carte" '{d}/dalmor'
               --cote plancher "$plancher" "$travail/plancher.carte" '{d}/plancher_premiere_image {d}/peau.png --sans-fin'
               --cote autorun.sh "$arbre" "$travail/interface.carte" '{d}/autorun.sh'
               --cote entree "$arbre" "$travail/interface.carte" 'entree:{d}/zelvo.desktop')
        if [[ ${SANS_BALAYAGE:-0} == 1 ]]; then
            cotes+=(--cote sans-balayage "$arbre" "$travail/interface.carte" '{d}/.dalmor')
        fi
        options=(--reference plancher) ;;
    *)
        source=$arbre
        if [[ $CHAUD == disque ]]; then
            # From the hard disk: the disc's tree where it was installed,
            # against the bare floor (the system's Qt, no disc).
            options=(--sur-place)
        elif [[ $CHAUD == fuseiso ]]; then
            command -v fuseiso >/dev/null || { echo "fuseiso is missing (scripts/dependances.sh)" >&2; exit 2; }
            source=$image
            options=(--fuseiso)
        fi
        cotes=(--cote direct "$source" "$travail/interface.carte" '{d}/.dalmor'
               --cote racine "$source" "$travail/interface.carte" '{d}/dalmor'
               --cote autorun.sh "$source" "$travail/interface.carte" '{d}/autorun.sh'
               --cote entree "$source" "$travail/interface.carte" 'entree:{d}/zelvo.desktop')
        options+=(--chaud --reference direct)
        # The disc in the cache: the same first start for every side, through
        # the launcher, whose sweep reads all the start needs.
        [[ $CHAUD == disque ]] || options+=(--chauffe '{d}/dalmor')
        if [[ $CHAUD == disque ]]; then
            cotes+=(--cote plancher-nu "$source" "$travail/interface.carte"
                    "$build/src/shell/mesure/plancher_premiere_image $travail/plancher/peau.png --sans-fin")
            options+=(plancher-nu)
        fi ;;
esac
echo "disc: $(du -sh --apparent-size "$image" | cut -f1), floor's disc: $(du -sh --apparent-size "$travail/plancher.iso" | cut -f1)"
# No window manager: the windows are the root's children, their drawing their
# own. Each program is ended by the watcher once its first frame is seen. In a
# network namespace of its own when it can: the interface's instance lock is
# an abstract socket, and an interface running elsewhere would hold it.
"${isoler[@]}" xvfb-run -a -s "-screen 0 1024x768x24" \
    "$python" "$lecteur/mesurer.py" --paires "$paires" "${options[@]}" "${journaux[@]}" "${cotes[@]}"
