#!/usr/bin/env python3
"""Sets IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP in the header of Windows programs.

    pe_amovible.py FILE...            sets the flag (idempotent)
    pe_amovible.py --verifier FILE... fails unless every FILE has it

A program started from a CD is otherwise paged in from the disc: taken out
while the program runs, the next page fault ends it. With the flag Windows
copies the image to the swap file at load. The linker has no option for it.
The header's checksum is left as the linker wrote it (zero for programs:
only drivers and system DLLs are checked).
"""

import struct
import sys

RUN_FROM_SWAP = 0x0400


def en_tete(donnees, nom):
    """Offset of the COFF Characteristics field."""
    if len(donnees) < 0x40 or donnees[:2] != b'MZ':
        raise SystemExit("%s : pas un programme Windows (pas d'en-tête MZ)" % nom)
    pe = struct.unpack_from('<I', donnees, 0x3C)[0]
    if pe + 24 > len(donnees) or donnees[pe:pe + 4] != b'PE\0\0':
        raise SystemExit("%s : pas d'en-tête PE" % nom)
    return pe + 4 + 18


def main(args):
    verifier = bool(args) and args[0] == '--verifier'
    fichiers = args[1:] if verifier else args
    if not fichiers:
        raise SystemExit(__doc__)
    manque = []
    for nom in fichiers:
        with open(nom, 'rb') as f:
            donnees = bytearray(f.read())
        champ = en_tete(donnees, nom)
        valeur = struct.unpack_from('<H', donnees, champ)[0]
        if verifier:
            if not valeur & RUN_FROM_SWAP:
                manque.append(nom)
            continue
        if not valeur & RUN_FROM_SWAP:
            struct.pack_into('<H', donnees, champ, valeur | RUN_FROM_SWAP)
            with open(nom, 'r+b') as f:
                f.write(donnees)
    if manque:
        raise SystemExit("sans IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP : " + " ".join(manque))


if __name__ == '__main__':
    main(sys.argv[1:])
