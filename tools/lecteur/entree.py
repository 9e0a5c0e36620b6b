#!/usr/bin/python3
"""The command a desktop entry's Exec line runs, as a desktop would run it:
the value's escapes undone (\\s \\n \\t \\r \\\\), then split by the entry's
quoting rules (those of a POSIX shell's double quotes), %k replaced by the
entry's own path, %f %F %u %U dropped, %% a percent sign.

    entree.py FICHIER.desktop      runs it (the process becomes the command)
"""

import os
import sys


def decouper(texte):
    """Words split at blanks; inside double quotes a backslash takes the
    next of " ` $ \\ as it is."""
    mots, mot, dans_un_mot, guillemets = [], [], False, False
    i = 0
    while i < len(texte):
        c = texte[i]
        if guillemets:
            if c == "\\" and i + 1 < len(texte) and texte[i + 1] in '"`$\\':
                mot.append(texte[i + 1])
                i += 1
            elif c == '"':
                guillemets = False
            else:
                mot.append(c)
        elif c == '"':
            guillemets = dans_un_mot = True
        elif c in " \t\n":
            if dans_un_mot:
                mots.append("".join(mot))
                mot, dans_un_mot = [], False
        else:
            mot.append(c)
            dans_un_mot = True
        i += 1
    if dans_un_mot:
        mots.append("".join(mot))
    return mots


def commande(fichier):
    exec_ = None
    groupe = None
    with open(fichier, encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.rstrip("\n")
            if ligne.startswith("["):
                groupe = ligne.strip()
            elif groupe == "[Desktop Entry]" and ligne.startswith("Exec="):
                exec_ = ligne[len("Exec="):]
    if exec_ is None:
        raise SystemExit("%s: no Exec line" % fichier)
    valeur = []
    i = 0
    while i < len(exec_):
        c = exec_[i]
        if c == "\\" and i + 1 < len(exec_):
            valeur.append({"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(exec_[i + 1], "\\" + exec_[i + 1]))
            i += 2
        else:
            valeur.append(c)
            i += 1
    argv = []
    for mot in decouper("".join(valeur)):
        if mot in ("%f", "%F", "%u", "%U", "%i", "%c"):
            continue
        argv.append(mot.replace("%k", os.path.abspath(fichier)).replace("%%", "%"))
    return argv


if __name__ == "__main__":
    argv = commande(sys.argv[1])
    os.execvp(argv[0], argv)
