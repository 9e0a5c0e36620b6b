#!/usr/bin/python3
"""A reader's first press, timed from the drive model: the program started
from a fresh mount (cold), a press on a sector some seconds after its window
maps, and the time until the list shows something else; then the same start
and press again on the same mount (every page the first run read in memory:
warm). One line per run, then the medians for each moment and the ratio of
cold to warm, pair by pair. With --retrait, also the moment the disc may
leave its drive: a cold start left alone, and the time from its map until
no page of the process could still be read from the disc (its code and its
Qt copied into memory), polled every 50 ms.

    pression.py [--moments S ...] [--tours N] [--journaux DOSSIER]
                ARBRE CARTE -- COMMANDE [ARG...]

ARBRE is the disc's tree, CARTE the report_lba listing of its image,
COMMANDE what starts the program ("{d}" stands for the mounted disc). The
press is on the WEB sector, in the window's own pixels (--point X Y), and
the list is watched in --liste X Y W H. Needs an X display with no window
manager and the XTEST extension.
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.ext import xtest

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
import mesurer  # noqa: E402


def pixels(fenetre, rect):
    x, y, l, h = rect
    try:
        return fenetre.get_image(x, y, l, h, X.ZPixmap, 0xFFFFFFFF).data
    except Exception:  # not viewable yet, or gone
        return None


def une_pression(d, argv, point, moment, clic, liste, delai=60.0):
    """Starts the program, presses `moment` seconds after its first window
    maps, and returns (map, response) in seconds: the map from launch, the
    response from the press to the list's first change."""
    racine = d.screen().root
    racine.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    t0 = time.monotonic()
    programme = subprocess.Popen(argv, cwd=point, start_new_session=True, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    fenetre = carte = None
    try:
        limite = t0 + delai
        while carte is None and time.monotonic() < limite:
            if not d.pending_events():
                select.select([d.fileno()], [], [], 0.05)
                if programme.poll() is not None:
                    raise RuntimeError("the program ended before its window showed")
                continue
            ev = d.next_event()
            if ev.type == X.MapNotify:
                g = ev.window.get_geometry()
                if g.width >= 800 and g.height >= 600:  # the window, not a helper
                    fenetre, carte = ev.window, time.monotonic()
        if carte is None:
            raise RuntimeError("no window")
        time.sleep(max(0.0, carte + moment - time.monotonic()))
        avant = pixels(fenetre, liste)
        g = fenetre.get_geometry()
        xtest.fake_input(d, X.MotionNotify, x=g.x + clic[0], y=g.y + clic[1])
        xtest.fake_input(d, X.ButtonPress, 1)
        d.sync()
        presse = time.monotonic()
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()
        reponse = None
        while time.monotonic() < presse + delai:
            apres = pixels(fenetre, liste)
            if apres is not None and avant is not None and apres != avant:
                reponse = time.monotonic()
                break
            if avant is None:
                avant = apres
            time.sleep(0.005)
        if reponse is None:
            raise RuntimeError("the list never changed")
        return carte - t0, reponse - presse
    finally:
        try:
            os.killpg(programme.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        programme.wait()


def processus_de(racine_pid):
    """The process and its descendants."""
    pids, a_voir = [], [racine_pid]
    while a_voir:
        pid = a_voir.pop()
        pids.append(pid)
        try:
            with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                a_voir += [int(x) for x in f.read().split()]
        except OSError:
            pass
    return pids


def mappings_du_disque(pids, point):
    """How many mappings of a file of the disc could still have a page read
    from it: the code and read-only data the program copies into memory,
    where the part the file covers is not wholly its own memory yet. Its
    writable data (made its own page by page, where it stays listed as the
    file's) and inaccessible mappings (never read) are not counted."""
    n = 0
    for pid in pids:
        try:
            with open("/proc/%d/smaps" % pid) as f:
                du_disque = False
                taille = 0
                for l in f:
                    c = l.split()
                    if "-" in c[0] and len(c) >= 5 and not c[0].endswith(":"):
                        du_disque = len(c) >= 6 and c[5].startswith(point + "/") and c[1][:2] == "r-"
                        if du_disque:
                            # The part of it the file covers, in kB: past
                            # the file's end nothing is read from the disc.
                            debut, fin = (int(x, 16) for x in c[0].split("-"))
                            reste = os.path.getsize(l.split(None, 5)[5].rstrip("\n")) - int(c[2], 16)
                            taille = max(0, min(fin - debut, reste)) // 4096 * 4
                    elif du_disque and c[0] == "Size:":
                        pass
                    elif du_disque and c[0] == "Anonymous:" and int(c[1]) < taille:
                        n += 1
        except OSError:
            pass
    return n


def un_retrait(d, argv, point, delai=120.0):
    """Starts the program and returns (map, safe): seconds from launch to
    its map, and from its map to the first moment no mapping of the disc is
    left in it, or None."""
    racine = d.screen().root
    racine.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    t0 = time.monotonic()
    programme = subprocess.Popen(argv, cwd=point, start_new_session=True, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        carte = None
        while carte is None and time.monotonic() < t0 + delai:
            if not d.pending_events():
                select.select([d.fileno()], [], [], 0.05)
                continue
            ev = d.next_event()
            if ev.type == X.MapNotify and ev.window.get_geometry().width >= 800:
                carte = time.monotonic()
        if carte is None:
            raise RuntimeError("no window")
        while time.monotonic() < carte + delai:
            if mappings_du_disque(processus_de(programme.pid), point) == 0:
                return carte - t0, time.monotonic() - carte
            time.sleep(0.05)
        return carte - t0, None
    finally:
        try:
            os.killpg(programme.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        programme.wait()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--moments", type=float, nargs="+", default=[0.5, 3.0, 8.0])
    p.add_argument("--tours", type=int, default=3)
    p.add_argument("--point", type=int, nargs=2, default=[593, 341], help="the press, in the window's pixels")
    p.add_argument("--liste", type=int, nargs=4, default=[493, 112, 125, 134], help="the list: X Y W H")
    p.add_argument("--journaux", help="keep each cold run's journal in this folder")
    p.add_argument("--retrait", action="store_true", help="also time when the disc may leave its drive")
    p.add_argument("--debit", type=float, default=3.6e6)
    p.add_argument("--saut-ms", type=float, default=90.0)
    p.add_argument("arbre")
    p.add_argument("carte")
    p.add_argument("commande", nargs="+")
    a = p.parse_args()
    options = ["--debit", str(a.debit), "--saut-ms", str(a.saut_ms)]
    if a.journaux:
        os.makedirs(a.journaux, exist_ok=True)
    d = display.Display()
    if not d.has_extension("XTEST"):
        print("the X server has no XTEST extension", file=sys.stderr)
        return 2
    d.set_error_handler(lambda *erreur: None)
    resultats = {m: [] for m in a.moments}
    for k in range(a.tours):
        for moment in a.moments:
            with tempfile.TemporaryDirectory(prefix="pression-") as tmp:
                point = os.path.join(tmp, "cd")
                os.mkdir(point)
                journal = os.path.join(a.journaux or tmp, "pression-%g-%02d.journal" % (moment, k))
                lecteur = mesurer.monter(a.arbre, a.carte, point, journal, options)
                try:
                    argv = mesurer.argv_de(" ".join(a.commande), point)
                    carte_f, froid = une_pression(d, argv, point, moment, a.point, a.liste)
                    # Everything the first start read is in memory now.
                    carte_c, chaud = une_pression(d, argv, point, moment, a.point, a.liste)
                finally:
                    mesurer.demonter(lecteur, point)
            resultats[moment].append((froid, chaud))
            print("run %d  press %4.1f s after the map  cold %6.3f s (map %5.2f s)  warm %6.3f s (map %5.2f s)"
                  "  cold/warm %5.2f" % (k, moment, froid, carte_f, chaud, carte_c, froid / chaud),
                  file=sys.stderr, flush=True)
    retraits = []
    for k in range(a.tours if a.retrait else 0):
        with tempfile.TemporaryDirectory(prefix="retrait-") as tmp:
            point = os.path.join(tmp, "cd")
            os.mkdir(point)
            journal = os.path.join(a.journaux or tmp, "retrait-%02d.journal" % k)
            lecteur = mesurer.monter(a.arbre, a.carte, point, journal, options)
            try:
                carte_r, sur = un_retrait(d, mesurer.argv_de(" ".join(a.commande), point), point)
            finally:
                mesurer.demonter(lecteur, point)
        retraits.append(sur)
        print("run %d  disc free of the program %s after the map (map %5.2f s)" % (
            k, "%.2f s" % sur if sur is not None else "never", carte_r), file=sys.stderr, flush=True)
    print("%-22s %9s %9s %10s %22s" % ("press after the map", "cold s", "warm s", "cold/warm", "(min, max)"))
    for moment in a.moments:
        r = resultats[moment]
        rapports = [f / c for f, c in r]
        print("%-22s %9.3f %9.3f %10.2f %22s" % (
            "%.1f s" % moment, statistics.median(f for f, _ in r), statistics.median(c for _, c in r),
            statistics.median(rapports), "(%.2f, %.2f)" % (min(rapports), max(rapports))))
    if retraits:
        sures = [r for r in retraits if r is not None]
        print("the disc may leave its drive %s after the map (%d of %d runs)" % (
            "%.2f s" % statistics.median(sures) if sures else "never", len(sures), len(retraits)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
