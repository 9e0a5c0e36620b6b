#!/usr/bin/env python3
"""Reads the run paths (DT_RPATH, DT_RUNPATH) of every ELF file below each
folder given and fails when one of them could make the loader look in the
current folder: an empty entry, or a relative one. Entries are absolute or
start from the file's own folder ($ORIGIN).

    scripts/chemins_execution.py build [build/disque/arbre ...]
"""
import os
import re
import subprocess
import sys

ENTREE = re.compile(r"\((RPATH|RUNPATH)\)\s+Library r(?:un)?path: \[(.*)\]")


def est_elf(chemin):
    try:
        with open(chemin, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def fautes(chemin):
    sortie = subprocess.run(["readelf", "-d", "-W", chemin], capture_output=True, text=True).stdout
    for genre, valeur in ENTREE.findall(sortie):
        entrees = valeur.split(":")
        if "" in entrees:
            yield f"{genre} {valeur!r}: an empty entry is the current folder"
        for entree in entrees:
            if entree and not (entree.startswith("/") or entree.startswith("$ORIGIN")
                               or entree.startswith("${ORIGIN}")):
                yield f"{genre} {valeur!r}: {entree!r} is relative to the current folder"


def main(dossiers):
    lus, mauvais = 0, 0
    for dossier in dossiers:
        for racine, _, fichiers in os.walk(dossier):
            for nom in fichiers:
                chemin = os.path.join(racine, nom)
                if os.path.islink(chemin) or not os.path.isfile(chemin) or not est_elf(chemin):
                    continue
                lus += 1
                for f in fautes(chemin):
                    mauvais += 1
                    print(f"{chemin}: {f}")
    print(f"{lus} ELF files read, {mauvais} run paths reaching the current folder")
    if lus == 0:
        print("no ELF file found: wrong folder?")
        return 1
    return 1 if mauvais else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["build"]))
