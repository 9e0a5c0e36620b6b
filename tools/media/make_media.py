#!/usr/bin/env python3
"""Builds the demo CD's media tree (media/zelvo/...) from scratch.

    python3 tools/media/make_media.py [--dest DIR]

Python 3 with Pillow (Debian's python3-pil) for the pictures. The output is
the same, byte for byte, at every run: the folder DIR/zelvo is deleted and
written again.
"""

import sys

sys.dont_write_bytecode = True  # keep the repository free of __pycache__

import argparse
import html
import os
import shutil

try:
    import PIL  # noqa: F401
except ImportError:
    raise SystemExit("Pillow manque : apt-get install python3-pil")

import bannieres
import documents
import sons
from contenu import CATEGORIES, Commentaire
from dessin import bandes, cadre, disque, gif, ligne, point, rect, texte, texte_centre, toile

ICI = os.path.dirname(os.path.abspath(__file__))
DEST_DEFAUT = os.path.normpath(os.path.join(ICI, '..', '..', 'media'))

CREDIT = "Interface CD Zelvo - Orim et Sabu"
DUREE_BANNIERE = "5"


# ---------------------------------------------------------------------------
# Writing files


class Arbre:
    """The media tree being written; remembers the executables."""

    def __init__(self, racine):
        self.racine = racine
        self.executables = set()

    def chemin(self, relatif):
        return os.path.join(self.racine, *relatif.split('/'))

    def ecrire(self, relatif, donnees, executable=False):
        chemin = self.chemin(relatif)
        os.makedirs(os.path.dirname(chemin), exist_ok=True)
        if os.path.exists(chemin):
            raise SystemExit("fichier écrit deux fois : " + relatif)
        with open(chemin, 'wb') as f:
            f.write(donnees)
        if executable:
            self.executables.add(chemin)

    def dossier(self, relatif):
        os.makedirs(self.chemin(relatif), exist_ok=True)

    def fixer_droits(self):
        # Explicit modes so that the result does not depend on the umask.
        for dossier, sous, fichiers in os.walk(self.racine):
            os.chmod(dossier, 0o755)
            for nom in fichiers:
                chemin = os.path.join(dossier, nom)
                os.chmod(chemin, 0o755 if chemin in self.executables else 0o644)


def windows(lignes):
    """Windows-1252 text with CR LF line ends (fails on any other character)."""
    return "".join(l + "\r\n" for l in lignes).encode('cp1252')


# ---------------------------------------------------------------------------
# What a record code means, for the presentation pages

TAUX_EURO = 6.55954
STATUTS = {'CS': "Contribution Shareware", 'S': "Shareware", 'F': "Freeware",
           'CF': "Contribution Freeware", 'D': "Démo Commerciale"}
ACTIONS = {'E': "Lancer", 'T': "Télécharger", 'O': "Ouvrir"}


def lire_code(code):
    champs = (code.upper().split('!') + ['', '', '', ''])[:4]
    statut, prix, action, langue = champs
    texte_prix = "—"
    if prix[:1] in ('F', 'E', '$') and prix[1:].isdigit():
        n = int(prix[1:])
        francs = {'F': n, 'E': n * TAUX_EURO, '$': n * 6}[prix[0]]
        euros = n if prix[0] == 'E' else round(francs / TAUX_EURO)
        texte_prix = "%d F  /  %d €" % (int(francs), euros)
    langue = {'F': "français", 'Z': "sans texte"}.get(langue[:1], "anglais")
    return (STATUTS.get(statut, "—"), texte_prix,
            ACTIONS.get(action[:1], "Installer"), langue)


def page_fiche(e, genre):
    statut, prix, action, langue = lire_code(e.code)
    corps = "<p>%s</p>\n" % html.escape(e.desc)
    corps += ("<table>\n<tr><th>Statut</th><td>%s</td></tr>\n"
              "<tr><th>Prix</th><td>%s</td></tr>\n"
              "<tr><th>Langue</th><td>%s</td></tr>\n</table>\n"
              % (html.escape(statut), html.escape(prix), html.escape(langue)))
    if genre == 'programme':
        corps += ('<p class="note">Programme de démonstration du CD : il vient '
                  'de s\'ouvrir et cette page en tient lieu. Le logiciel '
                  'présenté est imaginaire.</p>\n')
    elif genre == 'installateur':
        corps += ('<p class="note">Installation de démonstration : rien n\'a '
                  'été copié sur votre ordinateur. Le logiciel présenté est '
                  'imaginaire.</p>\n')
    else:
        corps += ('<p><a href="%s">Télécharger %s sur le site de l\'éditeur</a>'
                  '</p>\n<p class="note">Page de téléchargement de démonstration : '
                  'le logiciel et son site sont imaginaires.</p>\n'
                  % (html.escape(e.lien), html.escape(e.nom)))
    return documents.page(e.nom, corps, e.auteur)


def script_lanceur(commentaire, page):
    """A tiny demo program: it opens the page lying next to it."""
    return ("#!/bin/sh\n"
            + "".join("# %s\n" % l for l in commentaire)
            + "page=\"$(dirname \"$0\")/%s\"\n"
              "command -v xdg-open >/dev/null 2>&1 || exit 0\n"
              "exec xdg-open \"$page\"\n" % page).encode('utf-8')


def jumeau_linux(cible):
    """The Linux program beside a Windows one: "setup.exe" -> "setup.sh"."""
    base, extension = os.path.splitext(cible)
    if extension.lower() != '.exe':
        raise SystemExit("un programme de démonstration se nomme *.exe : " + cible)
    return base + '.sh'


def commentaire_lanceur(e, installateur):
    if installateur:
        return ["Installation de « %s » : démonstration du CD Zelvo n°%s."
                % (e.nom, documents.NUMERO),
                "Rien n'est copié sur l'ordinateur : le script ouvre sa notice."]
    return ["« %s » : programme de démonstration du CD Zelvo n°%s."
            % (e.nom, documents.NUMERO),
            "Il ouvre sa page de présentation, posée à côté de lui."]


# ---------------------------------------------------------------------------
# The catalogue files


def item(texte):
    """One catalogue item; quoted when it holds a comma."""
    if '"' in texte:
        raise SystemExit("guillemet interdit dans un article : " + texte)
    return '"%s"' % texte if ',' in texte or texte != texte.strip() else texte


def catalogue(cat):
    lignes = ["Catalogue du CD Zelvo %s - rubrique %s" % (documents.NUMERO,
                                                       cat['titre'])]
    for e in cat['entrees']:
        if isinstance(e, Commentaire):
            lignes.append(e.texte)
            continue
        for champ in (e.auteur, e.code, e.ecrit, e.desc):
            if champ.startswith('@'):
                raise SystemExit("un article de fiche commence par @ : " + champ)
        if len(e.desc) > 225:
            raise SystemExit("description trop longue (%d) : %s"
                             % (len(e.desc), e.nom))
        if cat['espacer']:
            lignes.append("")
        lignes.append(item("@" + e.nom))
        if e.une_ligne:
            lignes.append("%s, %s" % (item(e.auteur), item(e.code)))
        else:
            lignes += [item(e.auteur), item(e.code)]
        lignes += [item(e.ecrit), item(e.desc)]
    return windows(lignes)


def cibles(arbre, cat):
    for e in cat['entrees']:
        if isinstance(e, Commentaire):
            continue
        if e.genre in ('programme', 'installateur'):
            installe = e.genre == 'installateur'
            page = "installation.html" if installe else "lisezmoi.html"
            dossier = e.cible.rsplit('/', 1)[0]
            # The record names the Windows program (built with the tree,
            # tools/media/programme_windows.c); Linux runs this twin of it.
            arbre.ecrire(jumeau_linux(e.cible),
                         script_lanceur(commentaire_lanceur(e, installe), page),
                         True)
            arbre.ecrire(dossier + "/" + page, page_fiche(e, e.genre))
        elif e.genre == 'telechargement':
            arbre.ecrire(e.cible, page_fiche(e, e.genre))
        elif e.genre == 'document':
            arbre.ecrire(e.cible, documents.DOCUMENTS[e.cible])
        elif e.genre == 'dossier':
            arbre.dossier(e.cible)
            for nom, donnees in documents.DOSSIERS.get(e.cible, {}).items():
                arbre.ecrire(e.cible + "/" + nom, donnees)
        elif e.genre == 'explorateur':
            pass  # written with the explorer's folder
        else:
            raise SystemExit("genre inconnu : " + e.genre)


# ---------------------------------------------------------------------------
# interface.ini


def interface_ini():
    lignes = [
        "[Numéro en cours]",
        "numero=" + documents.NUMERO,
        "",
        "[cyclage en secondes]",
        "duree=" + DUREE_BANNIERE,
        "",
        "[Auteurs]",
        "Copyright=" + CREDIT,
        "",
        "[URL des bannières]",
        "; Clés numérotées dans l'ordre trié des noms de fichiers du dossier pub",
    ]
    noms = sorted(nom for nom, _, _ in bannieres.BANNIERES)  # ordinal sort
    adresses = {nom: url for nom, _, url in bannieres.BANNIERES}
    for n, nom in enumerate(noms, 1):
        url = adresses[nom]
        if len(url) > 49:
            raise SystemExit("adresse de bannière de plus de 49 caractères : " + url)
        lignes.append("%d=%s" % (n, url))
    return windows(lignes)


# ---------------------------------------------------------------------------
# Pictures of the picture folders


def _fond_ecran_bleu():
    pal = [(8, 20, 60), (14, 34, 90), (22, 50, 120), (32, 68, 150),
           (46, 90, 180), (64, 116, 205), (255, 255, 255), (128, 255, 128),
           (0, 8, 30)]
    c = toile(800, 600, pal)
    bandes(c, 0, 0, 800, 600, [0, 1, 2, 3, 4, 5])
    texte_centre(c, 400, 220, "ZELVO", 6, 20, ombre=8)
    texte_centre(c, 400, 420, "LE CD DU MOIS", 7, 5)
    return c


def _fond_ecran_vert():
    pal = [(10, 40, 20), (20, 80, 40), (40, 130, 60), (80, 190, 100),
           (140, 230, 150), (220, 40, 40), (255, 255, 255), (0, 0, 0)]
    c = toile(800, 600, pal, 0)
    for i, r in enumerate(range(280, 40, -40)):
        disque(c, 400, 300, r, 1 + i % 4)
    disque(c, 400, 300, 48, 5)
    texte_centre(c, 400, 286, "ZELVO", 6, 4, ombre=7)
    return c


def _fond_ecran_nuit():
    pal = [(4, 6, 24), (10, 16, 48), (255, 255, 255), (180, 190, 230),
           (255, 240, 170), (128, 255, 128), (30, 40, 90)]
    c = toile(800, 600, pal)
    bandes(c, 0, 0, 800, 600, [0, 0, 1, 1, 6])
    x = 2000
    for _ in range(260):  # deterministic stars
        x = (1103515245 * x + 12345) & 0x7FFFFFFF
        sx, sy = x % 800, (x // 800) % 420
        point(c, sx, sy, 2 if x % 3 else 3)
    disque(c, 640, 120, 46, 4)
    disque(c, 662, 104, 40, 0)
    texte_centre(c, 400, 470, "ZELVO", 5, 10)
    return c


def _icone(dessin):
    pal = [(0, 128, 128), (0, 0, 0), (255, 255, 255), (192, 192, 192),
           (0, 0, 170), (255, 220, 0), (200, 40, 40), (40, 160, 60)]
    c = toile(32, 32, pal, 0)
    dessin(c)
    return gif([(c, 0)])


def _disquette(c):
    rect(c, 4, 4, 24, 24, 4)
    rect(c, 9, 4, 14, 9, 3)
    rect(c, 18, 5, 3, 7, 4)
    rect(c, 8, 17, 16, 11, 2)
    rect(c, 10, 20, 12, 1, 1)
    rect(c, 10, 23, 10, 1, 1)


def _dossier_jaune(c):
    rect(c, 3, 8, 11, 4, 5)
    rect(c, 3, 11, 26, 16, 5)
    cadre(c, 3, 11, 26, 16, 1)
    rect(c, 4, 12, 24, 2, 2)


def _cd(c):
    disque(c, 16, 16, 13, 3)
    disque(c, 16, 16, 12, 2)
    disque(c, 16, 16, 9, 3)
    disque(c, 16, 16, 4, 0)
    ligne(c, 9, 10, 13, 7, 4)


def _ecran(c):
    rect(c, 4, 4, 24, 19, 3)
    rect(c, 6, 6, 20, 15, 7)
    rect(c, 13, 23, 6, 3, 3)
    rect(c, 9, 26, 14, 2, 3)
    texte(c, 8, 11, "OK", 2)


def images(arbre):
    for nom, f in (("zelvo_bleu.gif", _fond_ecran_bleu),
                   ("zelvo_vert.gif", _fond_ecran_vert),
                   ("zelvo_nuit.gif", _fond_ecran_nuit)):
        c = f()
        arbre.ecrire("zelvo/images/fonds ecran/" + nom, gif([(c, 0)]))
    for nom, f in (("cd.gif", _cd), ("disquette.gif", _disquette),
                   ("dossier.gif", _dossier_jaune), ("ecran.gif", _ecran)):
        arbre.ecrire("zelvo/images/icones/" + nom, _icone(f))


# ---------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--dest', default=DEST_DEFAUT,
                        help="folder that receives zelvo/ (default: the "
                             "repository's media/)")
    args = parser.parse_args()

    dest = os.path.abspath(args.dest)
    zelvo = os.path.join(dest, 'zelvo')
    if os.path.isdir(zelvo):
        shutil.rmtree(zelvo)
    os.makedirs(dest, exist_ok=True)
    autres = sorted(n for n in os.listdir(dest) if n != 'zelvo')
    if autres:
        print("attention : %s contient aussi %s (non généré)" % (dest, autres))

    arbre = Arbre(dest)
    arbre.ecrire("zelvo/interface/interface.ini", interface_ini())
    for cat in CATEGORIES:
        arbre.ecrire("zelvo/interface/txt/text_%02d.txt" % cat['numero'],
                     catalogue(cat))
        cibles(arbre, cat)
    images(arbre)

    arbre.ecrire(jumeau_linux("zelvo/explorateur/setup.exe"), script_lanceur(
        ["Installateur de l'explorateur de CD Zelvo (CD de démonstration).",
         "Il n'installe rien : il ouvre la page installation.html voisine."],
        "installation.html"), True)
    arbre.ecrire("zelvo/explorateur/installation.html",
                 documents.INSTALLATION_EXPLORATEUR)
    arbre.ecrire("zelvo/explorateur/lisezmoi.txt", documents.LISEZMOI_EXPLORATEUR)

    arbre.dossier("zelvo/interface/sons")
    for nom, f in sons.SONS.items():
        sons.ecrire_wav(arbre.chemin("zelvo/interface/sons/" + nom), f())

    for nom, f, _ in bannieres.BANNIERES:
        arbre.ecrire("zelvo/interface/pub/" + nom, bannieres.fabriquer(f))

    arbre.fixer_droits()

    total = 0
    nombre = 0
    for dossier, _, fichiers in os.walk(zelvo):
        for nom in fichiers:
            total += os.path.getsize(os.path.join(dossier, nom))
            nombre += 1
    print("%s : %d fichiers, %d octets" % (zelvo, nombre, total))


if __name__ == '__main__':
    main()
