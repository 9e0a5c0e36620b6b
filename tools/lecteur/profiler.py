#!/usr/bin/python3
"""What a start-up reads from the disc, and in what order: runs the program
once from the drive model (at full speed, cold), and writes

  - the pre-read list: each range of a file read before the first frame, one
    "OFFSET LENGTH PATH" a line, in the order they will lie on the disc, PATH
    relative to the list's own folder (what `prelecture` reads); then a line
    "--" and, the same way, the ranges read beside the start or in the few
    seconds after its first frame (read while the program starts);
  - the sort weights for xorriso: one "WEIGHT ISO_PATH" a line, the files in
    the order the start first reads them (those read after the first frame
    too), highest weight first, which xorriso lays out first on the disc.

    profiler.py ARBRE --liste CHEMIN --poids FICHIER [--en-tete CHEMIN ...]
                -- COMMANDE [ARG...]

ARBRE is the disc's tree; --liste is where the list goes inside it (relative
to ARBRE) and is written there; --en-tete names files (relative to ARBRE) to
put before all others, in that order, such as the pre-read program and its
list, which are read before anything else. Files that a thread named in
--a-cote opens first (the sound player's loader) are laid out after the
start's and read after the "--": they load while the window shows. "{d}" in COMMANDE
stands for the mounted disc. Needs an X display with no window manager.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
import mesurer  # noqa: E402

# The start's reads keep coming a little after its first frame (the start
# sound, the banners): those files are laid out next, though not pre-read.
APRES_IMAGE_NS = 3_000_000_000
PAGE = 4096


def fusionner(plages, ecart):
    """Sorted, merged (offset, end) ranges, page-aligned; two ranges less than
    `ecart` apart become one, since the drive reads through such a gap anyway:
    reading it costs no more time, and covers pages that a later start may
    touch where the profiled one did not."""
    res = []
    for debut, fin in sorted(plages):
        debut -= debut % PAGE
        fin += -fin % PAGE
        if res and debut <= res[-1][1] + ecart:
            res[-1][1] = max(res[-1][1], fin)
        else:
            res.append([debut, fin])
    return res


def main():
    p = argparse.ArgumentParser()
    p.add_argument("arbre")
    p.add_argument("--liste", required=True)
    p.add_argument("--poids", required=True)
    p.add_argument("--en-tete", nargs="*", default=[])
    p.add_argument("--traversee", type=int, default=512 * 1024,
                   help="gaps within a file the drive reads through, merged into the list (bytes)")
    p.add_argument("--a-cote", nargs="*", default=["dalmor-son"],
                   help="threads whose files load beside the start, never pre-read")
    p.add_argument("commande", nargs="+")
    a = p.parse_args()
    arbre = os.path.realpath(a.arbre)

    with tempfile.TemporaryDirectory(prefix="profil-") as tmp:
        point = os.path.join(tmp, "cd")
        os.mkdir(point)
        carte_vide = os.path.join(tmp, "carte")
        open(carte_vide, "w").close()
        journal = os.path.join(tmp, "journal")
        lecteur = mesurer.monter(arbre, carte_vide, point, journal, ["--sans-attente"])
        try:
            argv = [x.replace("{d}", point) for x in a.commande]
            # In a network namespace of its own when it can: the interface's
            # instance lock is an abstract socket, and an interface running
            # on this machine would hold it (the run would then profile the
            # "already started" box).
            if os.geteuid() == 0 and shutil.which("unshare"):
                argv = ["unshare", "-n"] + argv
            r = subprocess.run([mesurer.PYTHON, os.path.join(ICI, "premiere_image.py"), "--puis",
                                str(APRES_IMAGE_NS / 1e9), "--"] + argv,
                               cwd=point, stdout=subprocess.PIPE, text=True)
            sortie = dict(l.split() for l in r.stdout.splitlines() if len(l.split()) == 2)
            if "image_ns" not in sortie:
                raise SystemExit("no first frame: " + r.stdout.strip())
        finally:
            mesurer.demonter(lecteur, point)
        image = int(sortie["image_ns"])
        lectures = mesurer.lire_journal(journal)

    ordre = []        # files by first read
    avant = {}        # path -> ranges read before the first frame
    apres = {}        # path -> ranges read beside the start or just after it
    a_cote = set()    # files first read by a thread that loads beside the start
    for debut, _, _, octets, _, decalage, _, fil, chemin in lectures:
        if debut > image + APRES_IMAGE_NS:
            continue
        if chemin not in ordre:
            ordre.append(chemin)
            if fil in a.a_cote or debut >= image:
                a_cote.add(chemin)
        plages = apres if chemin in a_cote or debut >= image else avant
        plages.setdefault(chemin, []).append((decalage, decalage + octets))

    # The start's files first, in the order it reads them, then the others.
    ordre = [c for c in ordre if c not in a_cote] + [c for c in ordre if c in a_cote]

    en_tete = ["/" + c.lstrip("/") for c in a.en_tete]
    ordre = en_tete + [c for c in ordre if c not in en_tete]
    with open(a.poids, "w", encoding="utf-8", errors="surrogateescape") as f:
        for rang, chemin in enumerate(ordre):
            f.write("%d %s\n" % (len(ordre) - rang + 1000, chemin))

    dossier_liste = os.path.dirname("/" + a.liste.lstrip("/"))
    octets = [0, 0]
    with open(os.path.join(arbre, a.liste.lstrip("/")), "w", encoding="utf-8", errors="surrogateescape") as f:
        for partie, plages in enumerate((avant, apres)):
            if partie:
                f.write("--\n")
            for chemin in ordre:
                for debut, fin in fusionner(plages.get(chemin, []), a.traversee):
                    f.write("%d %d %s\n" % (debut, fin - debut, os.path.relpath(chemin, dossier_liste)))
                    octets[partie] += fin - debut
    lus = sum(fin - debut for plages in avant.values() for debut, fin in fusionner(plages, 0))
    print("%d files in order, %d of them read before the first frame (%.2f MB): %.2f MB to pre-read"
          " with the gaps read through, then %.2f MB" % (
              len(ordre), len(avant), lus / 1e6, octets[0] / 1e6, octets[1] / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
