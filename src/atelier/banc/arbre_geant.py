#!/usr/bin/env python3
"""A media tree with big catalogues, to time the makers' tool.

    arbre_geant.py MEDIA SORTIE [FICHES]

Copies the media tree MEDIA (the CD's root, holding zelvo/) to SORTIE and
writes each of its seven catalogues with FICHES records (2000 by default),
each of them sound: a name, an author, a code, a target that exists and a
description, Windows-1252 with CR LF as the magazine's team writes them.
"""
import shutil
import sys
from pathlib import Path


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    media, sortie = Path(sys.argv[1]), Path(sys.argv[2])
    fiches = int(sys.argv[3]) if len(sys.argv) == 4 else 2000
    if sortie.exists():
        shutil.rmtree(sortie)
    shutil.copytree(media, sortie, symlinks=True)
    cible = "D:\\zelvo\\explorateur\\setup.exe"
    codes = ["S!F120!E!F", "F!!E!F", "CF!!O!A", "D!E15!T!E", "CS!$20!I!Z"]
    for n in range(7):
        lignes = [f"Catalogue de mesure - rubrique {n}"]
        for i in range(fiches):
            lignes += [
                f"@Logiciel {n}-{i:04d}",
                f"Éditions Mesure {i % 37}",
                codes[i % len(codes)],
                cible,
                f'"Un logiciel de mesure, numéro {i}, avec une description de deux lignes au plus."',
            ]
        texte = "\r\n".join(lignes) + "\r\n"
        (sortie / "zelvo/interface/txt" / f"text_0{n}.txt").write_bytes(texte.encode("cp1252"))


if __name__ == "__main__":
    main()
