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
                [--wayland S] -- COMMANDE [ARG...]

With --wayland the start is profiled a second time on a Wayland session (a
headless weston of its own, S seconds, no frame watched), and what only one
kind of session reads is marked in the list with "x11 " or "wayland " before
the line (read by the sweep only on that kind of session).

ARBRE is the disc's tree; --liste is where the list goes inside it (relative
to ARBRE) and is written there; --en-tete names files (relative to ARBRE) to
put before all others, in that order, such as the pre-read program and its
list, which are read before anything else; --avec names files (relative to
ARBRE, shell patterns) read whole with the start and laid out right after
those, what the first presses need (the catalogues, the tick sounds, the
first banner): a press then finds them in memory. Reads of a thread named
in --sans ("dalmor-fond": the program's own sweep once its window shows)
are no start's. Files that a thread named in
--a-cote opens first (the sound player's loader) are laid out after the
start's and read after the "--": they load while the window shows. "{d}" in COMMANDE
stands for the mounted disc. Needs an X display with no window manager.
"""

import argparse
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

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


def un_profil(arbre, commande, env=None, duree=None, clics=()):
    """Runs the command once from a fresh FUSE view of the tree at full speed;
    returns (reads, first frame ns). Under X11 the first frame is watched
    (premiere_image.py); elsewhere (env given) the program runs `duree`
    seconds, with no frame known (None)."""
    with tempfile.TemporaryDirectory(prefix="profil-") as tmp:
        point = os.path.join(tmp, "cd")
        os.mkdir(point)
        carte_vide = os.path.join(tmp, "carte")
        open(carte_vide, "w").close()
        journal = os.path.join(tmp, "journal")
        lecteur = mesurer.monter(arbre, carte_vide, point, journal, ["--sans-attente"])
        image = None
        try:
            argv = [x.replace("{d}", point) for x in commande]
            # In a network namespace of its own when it can: the interface's
            # instance lock is an abstract socket, and an interface running
            # on this machine would hold it (the run would then profile the
            # "already started" box).
            if os.geteuid() == 0 and shutil.which("unshare"):
                argv = ["unshare", "-n"] + argv
            if env is None:
                r = subprocess.run([mesurer.PYTHON, os.path.join(ICI, "premiere_image.py"), "--puis",
                                    str(APRES_IMAGE_NS / 1e9), "--pages", os.path.join(tmp, "pages"),
                                    "--clics"] + [str(c) for c in clics] + ["--"] + argv,
                                   cwd=point, stdout=subprocess.PIPE, text=True)
                sortie = dict(l.split() for l in r.stdout.splitlines() if len(l.split()) == 2)
                if "image_ns" not in sortie:
                    raise SystemExit("no first frame: " + r.stdout.strip())
                image = int(sortie["image_ns"])
            else:
                programme = subprocess.Popen(argv, cwd=point, env=env, start_new_session=True,
                                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL)
                try:
                    programme.wait(duree)
                except subprocess.TimeoutExpired:
                    pass
                try:
                    os.killpg(programme.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                programme.wait()
        finally:
            mesurer.demonter(lecteur, point)
        # The pages of each file the program had mapped and touched by its
        # first frame, by path on the disc.
        touchees = {}
        if os.path.exists(os.path.join(tmp, "pages")):
            with open(os.path.join(tmp, "pages"), encoding="utf-8", errors="surrogateescape") as f:
                for ligne in f:
                    c = ligne.rstrip("\n").split(" ", 1)
                    if len(c) == 2 and c[1].startswith(point + "/"):
                        touchees.setdefault(c[1][len(point):], set()).add(int(c[0]))
        return mesurer.lire_journal(journal), image, touchees


def sous_wayland(arbre, commande, duree):
    """The reads of a start on a Wayland session (a headless weston of our
    own), or None when weston is not there."""
    weston = shutil.which("weston")
    if not weston:
        print("no weston: the list covers X11 only", file=sys.stderr)
        return None
    with tempfile.TemporaryDirectory(prefix="wayland-") as xdg:
        os.chmod(xdg, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=xdg)
        env.pop("DISPLAY", None)
        compositeur = subprocess.Popen([weston, "--backend=headless-backend.so", "--socket=wayland-profil",
                                        "--idle-time=0"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            prise = os.path.join(xdg, "wayland-profil")
            limite = time.monotonic() + 20
            while not os.path.exists(prise):
                if compositeur.poll() is not None or time.monotonic() > limite:
                    print("weston did not start: the list covers X11 only", file=sys.stderr)
                    return None
                time.sleep(0.05)
            env.update(WAYLAND_DISPLAY="wayland-profil", QT_QPA_PLATFORM="wayland")
            lectures, _, _ = un_profil(arbre, commande, env, duree)
            return lectures
        finally:
            os.killpg(compositeur.pid, signal.SIGTERM)
            compositeur.wait()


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
    p.add_argument("--pages-touchees", action="store_true",
                   help="for the files the program maps, pre-read the pages it touched rather than what the drive read")
    p.add_argument("--clics", type=int, nargs="*", default=[], metavar="X_Y",
                   help="with --pages-touchees: presses made after the first frame (X Y pairs in the window, "
                        "0 0 for Escape), whose pages are pre-read with the start: the first presses then "
                        "need nothing from the drive")
    p.add_argument("--avec", nargs="*", default=[],
                   help="files read whole with the start, laid out after the --en-tete ones (patterns)")
    p.add_argument("--sans", nargs="*", default=["dalmor-fond"],
                   help="threads whose reads are left out of the profile")
    p.add_argument("--wayland", type=float, default=0.0, metavar="S",
                   help="also profile a start on a Wayland session (headless weston), S seconds long")
    p.add_argument("commande", nargs="+")
    a = p.parse_args()
    arbre = os.path.realpath(a.arbre)
    # A list left from an earlier profile would have the program read ahead.
    try:
        os.remove(os.path.join(arbre, a.liste.lstrip("/")))
    except FileNotFoundError:
        pass
    avec = []
    for motif in a.avec:
        for chemin in sorted(glob.glob(os.path.join(arbre, motif.lstrip("/")))):
            if os.path.isfile(chemin):
                avec.append("/" + os.path.relpath(chemin, arbre))

    lectures, image, touchees = un_profil(arbre, a.commande, clics=a.clics if a.pages_touchees else ())
    lectures = [l for l in lectures if l[7] not in a.sans]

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

    # Of a file the program maps, the start needs the pages it touched, not
    # what the system read around them (the whole of the big libraries, at
    # a drive's pace): those pages, and the first (the loader reads the
    # headers), stand for its reads before the first frame; with the pages
    # that the first presses touched (--clics), read with them.
    if a.pages_touchees:
        for chemin, pages in touchees.items():
            if chemin in avant:
                avant[chemin] = [(o, o + PAGE) for o in sorted(pages | {0})]

    # A Wayland session reads other files (its platform plugin, the client
    # library) and others not (the X11 platform's), and other pages of the
    # libraries both read. The X11 run's split holds for the files it read;
    # a file only one session reads is marked with it, and the pages only
    # Wayland reads of a file both read are marked "wayland": the sweep
    # reads what the session it starts in needs.
    seul = {}                       # path -> "x11" or "wayland"
    avant_w, apres_w = {}, {}       # path -> ranges the Wayland run read
    if a.wayland > 0:
        lectures_w = sous_wayland(arbre, a.commande, a.wayland)
        if lectures_w is not None:
            lus_x = set(ordre)
            lus_w = set()
            for debut, _, _, octets, _, decalage, _, fil, chemin in lectures_w:
                if fil in a.sans:
                    continue
                lus_w.add(chemin)
                if chemin not in ordre:
                    ordre.append(chemin)
                    if fil in a.a_cote:
                        a_cote.add(chemin)
                plages = apres_w if chemin in a_cote or (chemin in apres and chemin not in avant) else avant_w
                plages.setdefault(chemin, []).append((decalage, decalage + octets))
            for c in lus_x - lus_w:
                seul[c] = "x11"
            for c in lus_w - lus_x:
                seul[c] = "wayland"

    # The start's files first, in the order it reads them, then the others.
    ordre = [c for c in ordre if c not in a_cote] + [c for c in ordre if c in a_cote]

    en_tete = ["/" + c.lstrip("/") for c in a.en_tete]
    ordre = en_tete + avec + [c for c in ordre if c not in en_tete and c not in avec]
    for chemin in avec:
        a_cote.discard(chemin)
        apres.pop(chemin, None)
        apres_w.pop(chemin, None)
        seul.pop(chemin, None)
        avant[chemin] = [(0, os.path.getsize(os.path.join(arbre, chemin.lstrip("/"))))]
    with open(a.poids, "w", encoding="utf-8", errors="surrogateescape") as f:
        for rang, chemin in enumerate(ordre):
            f.write("%d %s\n" % (len(ordre) - rang + 1000, chemin))

    dossier_liste = os.path.dirname("/" + a.liste.lstrip("/"))
    octets = [0, 0]
    with open(os.path.join(arbre, a.liste.lstrip("/")), "w", encoding="utf-8", errors="surrogateescape") as f:
        for partie, plages in enumerate((avant, apres)):
            if partie:
                f.write("--\n")
            plages_w = (avant_w, apres_w)[partie]
            for chemin in ordre:
                communes = fusionner(plages.get(chemin, []), a.traversee)
                lignes = [(debut, fin, seul.get(chemin, "")) for debut, fin in communes]
                for debut, fin in fusionner(plages_w.get(chemin, []), a.traversee):
                    if not any(d <= debut and fin <= e for d, e in communes):
                        lignes.append((debut, fin, "wayland"))
                for debut, fin, marque in sorted(lignes):
                    f.write("%s%d %d %s\n" % (marque + " " if marque else "", debut, fin - debut,
                                              os.path.relpath(chemin, dossier_liste)))
                    if marque != "wayland":
                        octets[partie] += fin - debut
    lus = sum(fin - debut for plages in avant.values() for debut, fin in fusionner(plages, 0))
    print("%d files in order, %d of them read before the first frame (%.2f MB): %.2f MB to pre-read"
          " on X11 with the gaps read through, then %.2f MB; %d files for one session only" % (
              len(ordre), len(avant), lus / 1e6, octets[0] / 1e6, octets[1] / 1e6, len(seul)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
