#!/usr/bin/python3
"""A CD drive in software: serves a folder read-only through FUSE, each file
at the place a disc image gives it, and makes every read wait as long as a
drive with one head would take to deliver it.

    lecteur.py DOSSIER POINT_DE_MONTAGE --carte CARTE [--journal FICHIER]
               [--debit OCTETS_PAR_S] [--saut-ms MS] [--traversee OCTETS]
               [--sans-attente]

CARTE is what `xorriso -indev IMAGE -find / -type f -exec report_lba --`
prints for an image of the same tree: the first block (2048 bytes) of each
file. The model: the head stays where the last read ended; a read that starts
up to --traversee bytes further on reads through the gap, any other read
first costs --saut-ms for the jump; then the bytes come at --debit. Reads
are served one at a time; those waiting together, nearest first going
forward (the kernel sorts its queue). Metadata (names,
sizes, directories) costs nothing, as a mounted disc keeps its directories in
memory once read.

Every mount starts cold: the kernel keeps the pages of a file across opens
while the view is mounted (as it does for a real disc), and loses them all
when it is unmounted. --sans-attente serves at full speed and only keeps the
journal (to see what a start-up reads).

The journal, written when the view is unmounted, has one line per read:
    debut_ns fin_ns saut octets adresse decalage tid fil chemin
times on CLOCK_MONOTONIC (nanoseconds), saut 1 when the read paid for a jump,
adresse the byte address on the disc, decalage the offset in the file, tid
and fil the thread that asked for it and its name.
"""

import argparse
import errno
import os
import stat
import sys
import threading
import time

import fusepy as fuse

BLOC = 2048


def lire_carte(chemin):
    """ISO path -> first byte address on the disc, from report_lba's output."""
    adresses = {}
    with open(chemin, encoding="utf-8", errors="surrogateescape") as f:
        for ligne in f:
            if not ligne.startswith("File data lba:"):
                continue
            champs = ligne.split(":", 1)[1].split(",", 4)
            if len(champs) < 5:
                continue
            lba = int(champs[1])
            nom = champs[4].strip()
            if nom.startswith("'") and nom.endswith("'"):
                nom = nom[1:-1].replace("'\"'\"'", "'")
            # A file larger than 4 GiB is reported in several extents: the first counts.
            adresses.setdefault(nom, lba * BLOC)
    return adresses


def nom_du_fil(tid):
    try:
        with open("/proc/%d/comm" % tid, encoding="utf-8", errors="replace") as f:
            return f.read().strip().replace(" ", "_") or "-"
    except OSError:
        return "-"


class Tete:
    """The drive's one head, its queue and its timing. Requests that wait
    together are served nearest first going forward, as the kernel's sorted
    request queue hands them to a drive; a request reaching an idle drive
    waits a moment (PLUG_S) for those the kernel sends with it."""

    PLUG_S = 0.001

    def __init__(self, debit, saut_s, traversee, attendre):
        self.debit = debit
        self.saut_s = saut_s
        self.traversee = traversee
        self.attendre = attendre
        self.position = None  # byte address after the last read
        self.occupee = False
        self.attente = []
        self.cond = threading.Condition()

    def _ecart(self, adresse):
        return None if self.position is None else adresse - self.position

    def _suivante(self):
        def rang(req):
            ecart = self._ecart(req[0])
            if ecart is not None and 0 <= ecart:
                return (0, ecart)
            return (1, req[0])
        return min(self.attente, key=rang)

    def lire(self, adresse, octets):
        """Waits as long as the drive would; returns (start_ns, end_ns, jump)."""
        req = (adresse, octets, object())
        with self.cond:
            self.attente.append(req)
            if not self.occupee and self.attendre:
                self.cond.wait(self.PLUG_S)
            while self.occupee or self._suivante() is not req:
                self.cond.wait()
            self.attente.remove(req)
            self.occupee = True
            debut = time.monotonic()
            ecart = self._ecart(adresse)
            saut = ecart is None or ecart < 0 or ecart > self.traversee
            duree = (self.saut_s if saut else ecart / self.debit) + octets / self.debit
            self.position = adresse + octets
        fin = debut + duree
        if self.attendre:
            reste = fin - time.monotonic()
            while reste > 0:
                time.sleep(reste)
                reste = fin - time.monotonic()
        with self.cond:
            self.occupee = False
            self.cond.notify_all()
        return int(debut * 1e9), int(time.monotonic() * 1e9), saut


class Lecteur(fuse.Operations):
    def __init__(self, racine, adresses, tete):
        self.racine = os.path.realpath(racine)
        self.adresses = adresses
        self.tete = tete
        self.journal = []
        self.verrou_journal = threading.Lock()
        # Files the image does not hold lie past its end, each far from the others.
        self.hors_carte = {}
        self.fin_disque = max(adresses.values(), default=0) + (1 << 30)

    def _vrai(self, chemin):
        return os.path.join(self.racine, chemin.lstrip("/"))

    def _adresse(self, chemin):
        a = self.adresses.get(chemin)
        if a is None:
            a = self.hors_carte.get(chemin)
            if a is None:
                a = self.fin_disque + len(self.hors_carte) * (1 << 30)
                self.hors_carte[chemin] = a
        return a

    def getattr(self, chemin, fh=None):
        try:
            st = os.lstat(self._vrai(chemin))
        except OSError as e:
            raise fuse.FuseOSError(e.errno)
        attributs = {k: getattr(st, k) for k in (
            "st_mode", "st_nlink", "st_uid", "st_gid", "st_size", "st_atime", "st_mtime", "st_ctime")}
        # Read-only, as on a disc.
        attributs["st_mode"] &= ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH)
        return attributs

    def readdir(self, chemin, fh):
        try:
            return [".", ".."] + os.listdir(self._vrai(chemin))
        except OSError as e:
            raise fuse.FuseOSError(e.errno)

    def readlink(self, chemin):
        return os.readlink(self._vrai(chemin))

    def statfs(self, chemin):
        return {"f_bsize": BLOC, "f_frsize": BLOC, "f_blocks": 0, "f_bfree": 0, "f_bavail": 0,
                "f_files": 0, "f_ffree": 0, "f_namemax": 255}

    def access(self, chemin, mode):
        if mode & os.W_OK:
            raise fuse.FuseOSError(errno.EROFS)
        if not os.access(self._vrai(chemin), mode):
            raise fuse.FuseOSError(errno.EACCES)

    def open(self, chemin, flags):
        if flags & (os.O_WRONLY | os.O_RDWR | os.O_APPEND | os.O_TRUNC | os.O_CREAT):
            raise fuse.FuseOSError(errno.EROFS)
        try:
            return os.open(self._vrai(chemin), os.O_RDONLY)
        except OSError as e:
            raise fuse.FuseOSError(e.errno)

    def read(self, chemin, taille, decalage, fh):
        donnees = os.pread(fh, taille, decalage)
        if not donnees:
            return donnees
        adresse = self._adresse(chemin) + decalage
        tid = fuse.fuse_get_context()[2]
        debut, fin, saut = self.tete.lire(adresse, len(donnees))
        with self.verrou_journal:
            self.journal.append((debut, fin, int(saut), len(donnees), adresse, decalage, tid, nom_du_fil(tid),
                                 chemin))
        return donnees

    def release(self, chemin, fh):
        os.close(fh)
        return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("dossier")
    p.add_argument("point_de_montage")
    p.add_argument("--carte", required=True, help="report_lba output of an image of the same tree")
    p.add_argument("--journal", help="where to write the reads when unmounted")
    p.add_argument("--debit", type=float, default=3.6e6, help="bytes per second (24x: 3.6e6)")
    p.add_argument("--saut-ms", type=float, default=90.0, help="cost of a jump, ms")
    p.add_argument("--traversee", type=int, default=512 * 1024,
                   help="longest forward gap read through rather than jumped, bytes")
    p.add_argument("--sans-attente", action="store_true", help="no delays, journal only")
    a = p.parse_args()

    tete = Tete(a.debit, a.saut_ms / 1000.0, a.traversee, not a.sans_attente)
    lecteur = Lecteur(a.dossier, lire_carte(a.carte), tete)
    try:
        # kernel_cache: pages stay across opens while mounted, as on a real disc.
        # Requests in parallel: the metadata answers at once while a read
        # waits for the head.
        fuse.FUSE(lecteur, a.point_de_montage, foreground=True, ro=True, nothreads=False,
                  kernel_cache=True, fsname="lecteur", subtype="lecteur")
    finally:
        if a.journal:
            with open(a.journal, "w", encoding="utf-8", errors="surrogateescape") as f:
                for l in sorted(lecteur.journal):
                    f.write("%d %d %d %d %d %d %d %s %s\n" % l)
    return 0


if __name__ == "__main__":
    sys.exit(main())
