#!/usr/bin/python3
"""Launch to first frame of programs started from the drive model, side by
side: each run mounts its disc afresh (cold), starts the program from it,
watches its first frame from the outside, and counts what the drive read
before that frame.

    mesurer.py [--paires N] [--journaux DOSSIER] [options of the drive]
               --cote NOM ARBRE CARTE COMMANDE  --cote NOM ARBRE CARTE COMMANDE

ARBRE is the folder the disc holds, CARTE the report_lba listing of its image,
COMMANDE what starts the program, split as a shell would, or "entree:PATH" for
the Exec line of the desktop entry PATH; "{d}" in it stands for the mounted
disc. --chaud times a second start on the same mount (the disc's pages in
memory), --fuseiso reads each ARBRE, then a disc image, through fuseiso. The program runs from the disc's root, as autorun does.
The sides are taken in turn, A B then B A, so that a drift of the machine
weighs on both alike. Needs an X display with no window manager.

Prints, for each side, the medians of: first map and first frame (seconds
from launch), bytes read and separate places read (jumps of the head) before
the first frame, the drive's limit for those bytes (bytes / rate) and the
frame's time over that limit; then the ratio of the first side to the second,
pair by pair.
"""

import argparse
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
sys.path.insert(0, ICI)
import entree  # noqa: E402


def monter(arbre, carte, point, journal, options):
    lecteur = subprocess.Popen([PYTHON, os.path.join(ICI, "lecteur.py"), arbre, point, "--carte", carte,
                                "--journal", journal] + options)
    limite = time.monotonic() + 20
    while not os.path.ismount(point):
        if lecteur.poll() is not None or time.monotonic() > limite:
            raise RuntimeError("the drive model did not mount " + point)
        time.sleep(0.02)
    return lecteur


def demonter(lecteur, point):
    for _ in range(100):
        if subprocess.run(["fusermount", "-u", point], stderr=subprocess.DEVNULL).returncode == 0:
            break
        time.sleep(0.1)
    lecteur.wait(30)


def lire_journal(chemin):
    lectures = []
    with open(chemin, encoding="utf-8", errors="surrogateescape") as f:
        for ligne in f:
            c = ligne.rstrip("\n").split(" ", 8)
            lectures.append(tuple(int(x) for x in c[:7]) + (c[7], c[8]))
    return lectures


def argv_de(commande, point):
    """COMMANDE split as a shell would, or "entree:PATH": the Exec line of
    the desktop entry PATH, as a desktop runs it."""
    if commande.startswith("entree:"):
        return entree.commande(commande[len("entree:"):].replace("{d}", point))
    return [a.replace("{d}", point) for a in shlex.split(commande)]


def premiere_image(argv, point, puis=0.0):
    r = subprocess.run([PYTHON, os.path.join(ICI, "premiere_image.py"), "--puis", str(puis), "--"] + argv,
                       cwd=point, stdout=subprocess.PIPE, text=True)
    return r, dict(l.split() for l in r.stdout.splitlines() if len(l.split()) == 2)


def une_mesure(nom, arbre, carte, commande, options, journaux, k, chaud=False, fuseiso=False, sur_place=False,
               chauffe=None):
    with tempfile.TemporaryDirectory(prefix="disque-") as tmp:
        point = os.path.join(tmp, "cd")
        os.mkdir(point)
        journal = os.path.join(journaux or tmp, "%s-%02d.journal" % (nom, k))
        if sur_place:
            point = arbre
            lecteur = False
            open(journal, "w").close()
        elif fuseiso:
            # ARBRE is then the image, read through fuseiso (no journal).
            subprocess.run(["fuseiso", "-p", arbre, point], check=True)
            lecteur = None
            open(journal, "w").close()
        else:
            lecteur = monter(arbre, carte, point, journal, options)
        try:
            argv = argv_de(commande, point)
            if chaud:
                # A first start fills the cache (left running a while, so
                # that what it reads beside its start is read too); the
                # second is timed, and its reads alone counted.
                premiere_image(argv_de(chauffe, point) if chauffe else argv, point, 7.0)
                debut_mesure = time.monotonic_ns()
            else:
                debut_mesure = 0
            r, sortie = premiere_image(argv, point)
        finally:
            if lecteur is False:
                pass
            elif lecteur is None:
                for _ in range(100):
                    if subprocess.run(["fusermount", "-u", point], stderr=subprocess.DEVNULL).returncode == 0:
                        break
                    time.sleep(0.1)
            else:
                demonter(lecteur, point)
        if "image_ns" not in sortie:
            raise RuntimeError("%s: no first frame (%s)" % (nom, r.stdout.strip()))
        t0, image = int(sortie["lancement_ns"]), int(sortie["image_ns"])
        carte_ns = int(sortie.get("carte_ns", image))
        avant = [l for l in lire_journal(journal) if debut_mesure <= l[0] < image]
        return {
            "carte": (carte_ns - t0) / 1e9,
            "image": (image - t0) / 1e9,
            "octets": sum(l[3] for l in avant),
            "places": sum(l[2] for l in avant),
            "lectures": len(avant),
        }


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--paires", type=int, default=3)
    p.add_argument("--journaux", help="keep each run's journal in this folder")
    p.add_argument("--debit", type=float, default=3.6e6)
    p.add_argument("--saut-ms", type=float, default=90.0)
    p.add_argument("--traversee", type=int, default=512 * 1024)
    p.add_argument("--reference", nargs="+", help="the sides every other is divided by (default: the second)")
    p.add_argument("--sur-place", action="store_true",
                   help="ARBRE is run where it lies (a hard disk), with no drive and no journal")
    p.add_argument("--chaud", action="store_true",
                   help="warm: each run starts the program once untimed on the same mount, then times a second start")
    p.add_argument("--chauffe", metavar="COMMANDE",
                   help="with --chaud, the start that fills the cache, the same for every side (default: the side's own)")
    p.add_argument("--fuseiso", action="store_true",
                   help="ARBRE is a disc image, read through fuseiso instead of the drive model (no journal)")
    p.add_argument("--cote", nargs=4, action="append", metavar=("NOM", "ARBRE", "CARTE", "COMMANDE"),
                   required=True)
    a = p.parse_args()
    options = ["--debit", str(a.debit), "--saut-ms", str(a.saut_ms), "--traversee", str(a.traversee)]
    if a.journaux:
        os.makedirs(a.journaux, exist_ok=True)
    cotes = a.cote
    mesures = {c[0]: [] for c in cotes}
    for k in range(a.paires):
        ordre = cotes if k % 2 == 0 else list(reversed(cotes))
        for nom, arbre, carte, commande in ordre:
            m = une_mesure(nom, arbre, carte, commande, options, a.journaux, k, a.chaud, a.fuseiso, a.sur_place,
                           a.chauffe)
            mesures[nom].append(m)
            print("run %d %-12s map %6.2f s  frame %6.2f s  %6.2f MB  %4d places  %5d reads" % (
                k, nom, m["carte"], m["image"], m["octets"] / 1e6, m["places"], m["lectures"]),
                file=sys.stderr, flush=True)

    print("%-12s %8s %8s %9s %7s %7s %9s %9s" % (
        "side", "map s", "frame s", "MB read", "places", "reads", "limit s", "frame/lim"))
    for nom, _, _, _ in cotes:
        ms = mesures[nom]
        med = {k: statistics.median(m[k] for m in ms) for k in ms[0]}
        limite = med["octets"] / a.debit
        sur_limite = [m["image"] / (m["octets"] / a.debit) for m in ms if m["octets"]]
        print("%-12s %8.2f %8.2f %9.2f %7d %7d %9.2f %9s" % (
            nom, med["carte"], med["image"], med["octets"] / 1e6, med["places"], med["lectures"], limite,
            "%.2f" % statistics.median(sur_limite) if sur_limite else "-"))
    noms = [c[0] for c in cotes]
    references = a.reference or noms[1:2]
    for reference in references:
        for x in noms:
            if x in references:
                continue
            rapports = [mx["image"] / my["image"] for mx, my in zip(mesures[x], mesures[reference])]
            print("first frame %s/%s: median %.3f (min %.3f, max %.3f, %d pairs)" % (
                x, reference, statistics.median(rapports), min(rapports), max(rapports), len(rapports)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
