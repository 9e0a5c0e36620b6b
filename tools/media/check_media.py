#!/usr/bin/env python3
"""Checks a media tree the way the interface reads it.

    python3 tools/media/check_media.py [MEDIA_ROOT]

MEDIA_ROOT is the folder holding zelvo/ (default: the repository's media/).
Prints one line per problem and exits with status 1 when there is any.
"""

import sys

sys.dont_write_bytecode = True

import os
import struct
import wave

ICI = os.path.dirname(os.path.abspath(__file__))
CREDIT = "Interface CD Zelvo - Orim et Sabu"
TITRES = ["Vie pratique", "Création Multimédia", "Internet", "Hardware",
          "Outils", "Les Indispensables", "Zelvo / Magazine"]

problemes = []


def probleme(texte):
    problemes.append(texte)
    print("PROBLÈME : " + texte)


# ---------------------------------------------------------------------------
# Reading


def lire_items(texte):
    """Items as a comma-separated list reader returns them, one by one."""
    items = []
    i, n = 0, len(texte)
    while i < n:
        while i < n and texte[i] == ' ':
            i += 1
        if i < n and texte[i] == '"':
            j = texte.find('"', i + 1)
            j = n if j < 0 else j
            item = texte[i + 1:j]
            i = j + 1
            while i < n and texte[i] not in ',\r\n':
                i += 1
        else:
            j = i
            while j < n and texte[j] not in ',\r\n':
                j += 1
            item = texte[i:j]
            i = j
        if i < n and texte[i] == ',':
            i += 1
        elif i < n and texte[i] == '\r':
            i += 1
            if i < n and texte[i] == '\n':
                i += 1
        elif i < n and texte[i] == '\n':
            i += 1
        items.append(item)
    return items


def entrees(items):
    """(name, [author, code, path, description]) for every '@' item."""
    resultat = []
    for k, it in enumerate(items):
        if it.startswith('@'):
            resultat.append((it[1:], items[k + 1:k + 5]))
    return resultat


def entre_fiches(items):
    """Items lying between a record's description and the next entry."""
    resultat = []
    reste = None
    for it in items:
        if it.startswith('@'):
            reste = 4
        elif reste:
            reste -= 1
        elif reste is not None:
            resultat.append(it)
    return resultat


def resoudre(racine, relatif_windows):
    """Native path of a backslash path, matching names without case."""
    chemin = racine
    for part in [p for p in relatif_windows.split('\\') if p]:
        exact = os.path.join(chemin, part)
        if os.path.exists(exact):
            chemin = exact
            continue
        try:
            noms = [n for n in os.listdir(chemin) if n.lower() == part.lower()]
        except OSError:
            return None
        if len(noms) != 1:
            return None
        chemin = os.path.join(chemin, noms[0])
    return chemin


def lire_ini(octets):
    sections = {}
    courante = None
    for ligne in octets.decode('cp1252').split('\r\n'):
        l = ligne.strip()
        if l.startswith('[') and l.endswith(']'):
            courante = sections.setdefault(l[1:-1].strip().lower(), {})
        elif '=' in l and courante is not None and not l.startswith(';'):
            cle, valeur = l.split('=', 1)
            courante[cle.strip().lower()] = valeur.strip()
    return sections


def blocs_gif(donnees):
    """(loops, [delays in 1/100 s], (width, height)) of a GIF file."""
    largeur, hauteur, paquet = struct.unpack('<HHB', donnees[6:11])
    i = 13
    if paquet & 0x80:
        i += 3 * (2 << (paquet & 7))
    boucle = False
    delais = []
    images = 0

    def sauter_sous_blocs(i):
        while donnees[i]:
            i += donnees[i] + 1
        return i + 1

    while i < len(donnees):
        b = donnees[i]
        if b == 0x3B:
            break
        if b == 0x21:
            etiquette = donnees[i + 1]
            if etiquette == 0xFF and donnees[i + 3:i + 14] == b'NETSCAPE2.0':
                boucle = struct.unpack('<H', donnees[i + 16:i + 18])[0] == 0
            if etiquette == 0xF9:
                delais.append(struct.unpack('<H', donnees[i + 4:i + 6])[0])
            i = sauter_sous_blocs(i + 2)
        elif b == 0x2C:
            images += 1
            p = donnees[i + 9]
            i += 10
            if p & 0x80:
                i += 3 * (2 << (p & 7))
            i = sauter_sous_blocs(i + 1)
        else:
            raise ValueError("bloc inconnu 0x%02x" % b)
    return boucle, delais, images, (largeur, hauteur)


# ---------------------------------------------------------------------------


def verifier_catalogues(racine):
    vus = {'statut': set(), 'prix': set(), 'action': set(), 'langue': set()}
    virgule = commentaire = minuscule = casse = False
    for n, titre in enumerate(TITRES):
        chemin = os.path.join(racine, 'zelvo', 'interface', 'txt', 'text_%02d.txt' % n)
        octets = open(chemin, 'rb').read()
        if b'\n' in octets.replace(b'\r\n', b''):
            probleme("%s : fin de ligne sans CR" % chemin)
        texte = octets.decode('cp1252')
        items = lire_items(texte)
        liste = entrees(items)
        print("text_%02d.txt  %-22s %d entrées" % (n, titre, len(liste)))
        if len(liste) < 6:
            probleme("%s : moins de six entrées" % chemin)
        for nom, fiche in liste:
            if len(fiche) < 4:
                probleme("%s : fiche incomplète pour %s" % (chemin, nom))
                continue
            auteur, code, path, desc = fiche
            if ',' in nom:
                virgule = True
            if code != code.upper():
                minuscule = True
            c = code.upper()
            champs = (c.split('!') + ['', '', '', ''])[:4]
            vus['statut'].add(champs[0])
            vus['prix'].add(champs[1][:1])
            vus['action'].add(champs[2][:1])
            vus['langue'].add(champs[3][:1])
            if len(desc) > 225:
                probleme("%s : description de %d caractères (%s)" % (chemin, len(desc), nom))
            cible = resoudre(racine, path[2:])
            if cible is None:
                probleme("%s : cible absente %r (%s)" % (chemin, path, nom))
            else:
                relatif = os.path.relpath(cible, racine)
                if relatif.replace(os.sep, '\\') != path[3:]:
                    casse = True
                if os.path.isfile(cible) and cible.endswith(('.sh', '.exe')):
                    if not os.access(cible, os.X_OK):
                        probleme("%s : %s n'est pas exécutable" % (chemin, relatif))
            print("    %-26s %-16s %-6s %s" % (nom, c, "dossier" if cible and os.path.isdir(cible) else "", path))
        if any(it[:1].isalpha() for it in entre_fiches(items)):
            commentaire = True
    attendus = {'statut': {'CS', 'S', 'F', 'CF', 'D'}, 'prix': {'F', 'E', '$', ''},
                'action': {'E', 'T', 'O', 'I', ''}, 'langue': {'E', 'A', 'F', 'Z', ''}}
    for cle, valeurs in attendus.items():
        manque = valeurs - vus[cle]
        if manque:
            probleme("aucun code n'utilise %s %s" % (cle, sorted(manque)))
    for ok, quoi in ((virgule, "un nom entre guillemets avec une virgule"),
                     (commentaire, "une ligne de commentaire entre deux fiches"),
                     (minuscule, "un code en minuscules"),
                     (casse, "un chemin écrit dans une autre casse")):
        if not ok:
            probleme("aucun catalogue ne contient " + quoi)


def verifier_ini(racine):
    chemin = os.path.join(racine, 'zelvo', 'interface', 'interface.ini')
    octets = open(chemin, 'rb').read()
    if b'\n' in octets.replace(b'\r\n', b''):
        probleme("interface.ini : fin de ligne sans CR")
    if 'Numéro'.encode('cp1252') not in octets or 'bannières'.encode('cp1252') not in octets:
        probleme("interface.ini : é et è doivent être des octets Windows-1252")
    ini = lire_ini(octets)
    if ini.get('auteurs', {}).get('copyright') != CREDIT:
        probleme("interface.ini : ligne de crédit différente")
    print("interface.ini  numero=%s duree=%s" % (
        ini.get('numéro en cours', {}).get('numero'),
        ini.get('cyclage en secondes', {}).get('duree')))
    pub = os.path.join(racine, 'zelvo', 'interface', 'pub')
    fichiers = sorted(n for n in os.listdir(pub)
                      if os.path.isfile(os.path.join(pub, n)) and not n.startswith('.'))
    urls = ini.get('url des bannières', {})
    for k, nom in enumerate(fichiers, 1):
        valeur = urls.get(str(k))
        print("  bannière %d  %-20s -> %s" % (k, nom, valeur))
        if valeur is None:
            probleme("interface.ini : pas de clé %d pour %s" % (k, nom))
        elif len(valeur) > 49:
            probleme("interface.ini : clé %d de plus de 49 caractères" % k)
    if len(urls) != len(fichiers):
        probleme("interface.ini : %d clés pour %d bannières" % (len(urls), len(fichiers)))
    return fichiers


def verifier_sons(racine):
    for nom in ("sortiea.wav", "sortieb.wav", "tick.wav", "tick2.wav"):
        chemin = os.path.join(racine, 'zelvo', 'interface', 'sons', nom)
        with wave.open(chemin, 'rb') as w:
            p = w.getparams()
            print("%-12s %d Hz, %d bits, %d canal, %.3f s"
                  % (nom, p.framerate, 8 * p.sampwidth, p.nchannels,
                     p.nframes / p.framerate))
            if (p.framerate, p.sampwidth, p.nchannels) != (22050, 2, 1):
                probleme(nom + " : format inattendu")
            donnees = w.readframes(p.nframes)
        premier, = struct.unpack('<h', donnees[:2])
        dernier, = struct.unpack('<h', donnees[-2:])
        if max(abs(premier), abs(dernier)) > 100:
            probleme(nom + " : pas de fondu aux extrémités")


def verifier_bannieres(racine, fichiers):
    for nom in fichiers:
        chemin = os.path.join(racine, 'zelvo', 'interface', 'pub', nom)
        donnees = open(chemin, 'rb').read()
        if not donnees.startswith(b'GIF89a'):
            probleme(nom + " : pas un GIF89a")
            continue
        boucle, delais, images, taille = blocs_gif(donnees)
        print("%-18s %dx%d, %d images, délais %s ms, %d octets"
              % (nom, taille[0], taille[1], images, [d * 10 for d in delais],
                 len(donnees)))
        if not boucle:
            probleme(nom + " : pas d'extension NETSCAPE2.0 en boucle infinie")
        if not 4 <= images <= 12:
            probleme(nom + " : %d images" % images)
        if min(delais) < 10:
            probleme(nom + " : délai de moins de 100 ms")
        if taille[0] > 468 or taille[1] > 53:
            probleme(nom + " : trop grande pour le bandeau")


def main():
    racine = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                             else os.path.join(ICI, '..', '..', 'media'))
    verifier_catalogues(racine)
    fichiers = verifier_ini(racine)
    verifier_sons(racine)
    verifier_bannieres(racine, fichiers)
    explorateur = os.path.join(racine, 'zelvo', 'explorateur', 'setup.exe')
    if not os.access(explorateur, os.X_OK):
        probleme("setup.exe de l'explorateur absent ou non exécutable")
    total = sum(os.path.getsize(os.path.join(d, n))
                for d, _, fs in os.walk(os.path.join(racine, 'zelvo')) for n in fs)
    print("total : %d octets" % total)
    if total >= 1 << 20:
        probleme("arbre de plus de 1 Mo")
    print("%d problème(s)" % len(problemes))
    return 1 if problemes else 0


if __name__ == '__main__':
    sys.exit(main())
