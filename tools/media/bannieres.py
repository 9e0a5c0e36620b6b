"""The partners' animated banners (fictitious partners).

Each banner is 466 x 52 pixels, fits the strip of the window, loops forever
and has few, slow frames so that playing it costs almost nothing.
"""

from dessin import (bandes, cadre, disque, ellipse, gif, largeur_texte, ligne,
                    rect, texte, texte_centre, toile)

L, H = 466, 52
X_TEXTE = 96  # left edge of the text, right of the logo


def _deux_lignes(c, haut, bas, c_haut, c_bas, ombre=None, x=X_TEXTE):
    texte(c, x, 8, haut, c_haut, 3, ombre)
    texte(c, x, 35, bas, c_bas, 2)


def _etiquette(c, prix, fond, encre, bord):
    """A price tag at the right end of the strip."""
    w = largeur_texte(prix, 2) + 14
    x = L - w - 8
    rect(c, x, 12, w, 28, fond)
    cadre(c, x, 12, w, 28, bord)
    texte(c, x + 7, 19, prix, encre, 2)


# ---------------------------------------------------------------------------
# 1. Nuagéo, web hosting


def hebergeur():
    pal = [(14, 28, 84), (30, 70, 160), (80, 140, 225), (255, 255, 255),
           (255, 214, 40), (255, 128, 0), (190, 205, 230), (6, 12, 40)]
    NUIT, BLEU, CIEL, BLANC, JAUNE, ORANGE, GRIS, OMBRE = range(8)

    fond = toile(L, H, pal, NUIT)
    rect(fond, 0, 0, L, 2, CIEL)
    rect(fond, 0, H - 2, L, 2, CIEL)
    rect(fond, 0, 2, 88, H - 4, BLEU)
    # the cloud logo
    for cx, cy, r in ((28, 30, 11), (46, 22, 15), (64, 30, 11)):
        disque(fond, cx, cy + 2, r, GRIS)
        disque(fond, cx, cy, r, BLANC)
    rect(fond, 28, 30, 37, 12, BLANC)
    rect(fond, 28, 40, 37, 3, GRIS)
    texte(fond, 30, 27, "WEB", BLEU, 2)

    images = []
    c = fond.copy()
    _deux_lignes(c, "NUAGÉO", "HÉBERGEMENT WEB", BLANC, JAUNE, OMBRE)
    images.append((c, 1500))
    c = fond.copy()
    _deux_lignes(c, "VOTRE SITE", "EN LIGNE EN 5 MINUTES", BLANC, JAUNE, OMBRE)
    images.append((c, 1200))
    c = fond.copy()
    _deux_lignes(c, "100 MO", "D'ESPACE + NOM DE DOMAINE", JAUNE, BLANC, OMBRE)
    images.append((c, 1200))
    c = fond.copy()
    _deux_lignes(c, "DÈS 49 F", "PAR MOIS, SANS ENGAGEMENT", JAUNE, BLANC, OMBRE)
    images.append((c, 1200))
    for clignote in (False, True, False, True):
        c = fond.copy()
        texte(c, X_TEXTE, 16, "NUAGÉO", BLANC, 3, OMBRE)
        bouton, encre = (JAUNE, NUIT) if clignote else (ORANGE, BLANC)
        rect(c, 262, 10, 190, 32, bouton)
        cadre(c, 262, 10, 190, 32, BLANC)
        texte_centre(c, 357, 19, "CLIQUEZ ICI !", encre, 2)
        images.append((c, 400))
    return images


# ---------------------------------------------------------------------------
# 2. Ludimax, video games shop


def jeux():
    pal = [(40, 10, 70), (70, 22, 110), (230, 40, 150), (255, 255, 255),
           (255, 220, 0), (0, 220, 230), (0, 0, 0), (170, 170, 190),
           (230, 30, 30), (40, 200, 60), (110, 0, 40)]
    VIOLET, RAYURE, MAGENTA, BLANC, JAUNE, CYAN, NOIR, GRIS, ROUGE, VERT, \
        SOMBRE = range(11)

    fond = toile(L, H, pal, VIOLET)
    for x0 in range(-H, L, 18):
        ligne(fond, x0, H - 1, x0 + H - 1, 0, RAYURE, 3)
    rect(fond, 0, 0, L, 2, MAGENTA)
    rect(fond, 0, H - 2, L, 2, MAGENTA)

    def manette(c, allume):
        disque(c, 22, 28, 13, GRIS)
        disque(c, 66, 28, 13, GRIS)
        rect(c, 22, 17, 44, 24, GRIS)
        rect(c, 14, 26, 14, 4, NOIR)       # the direction cross
        rect(c, 19, 21, 4, 14, NOIR)
        disque(c, 62, 31, 3, ROUGE if allume == 0 else SOMBRE)
        disque(c, 71, 25, 3, VERT if allume == 1 else SOMBRE)
        rect(c, 38, 27, 5, 2, NOIR)
        rect(c, 46, 27, 5, 2, NOIR)

    images = []
    # the name slides in from the right, then settles
    for n, x in enumerate((380, 250, 150, X_TEXTE)):
        c = fond.copy()
        manette(c, n % 2)
        texte(c, x, 12, "LUDIMAX", JAUNE, 4, MAGENTA)
        if x == X_TEXTE:
            texte(c, X_TEXTE + 190, 20, "JEUX VIDÉO", CYAN, 2)
        images.append((c, 1500 if x == X_TEXTE else 120))
    c = fond.copy()
    manette(c, 0)
    texte(c, X_TEXTE, 10, "LES HITS DE LA RENTRÉE", BLANC, 2)
    texte(c, X_TEXTE, 31, "PC - CONSOLES - ACCESSOIRES", CYAN, 2)
    images.append((c, 1300))
    c = fond.copy()
    manette(c, 1)
    _deux_lignes(c, "LIVRAISON 48 H", "PARTOUT EN FRANCE", JAUNE, BLANC, MAGENTA)
    images.append((c, 1300))
    for n in range(4):
        c = fond.copy()
        manette(c, n % 2)
        texte(c, X_TEXTE, 12, "-20%", JAUNE if n % 2 == 0 else BLANC, 4,
                MAGENTA)
        texte(c, X_TEXTE + 112, 13, "SUR LES", BLANC, 2)
        texte(c, X_TEXTE + 112, 31, "NOUVEAUTÉS", BLANC, 2)
        images.append((c, 500))
    return images


# ---------------------------------------------------------------------------
# 3. Octet Matériel, hardware store


def materiel():
    pal = [(6, 18, 10), (0, 80, 34), (0, 210, 90), (255, 255, 255),
           (255, 220, 0), (90, 96, 92), (200, 205, 200), (230, 30, 30),
           (0, 0, 0)]
    NOIR, PISTE, VERT, BLANC, JAUNE, PUCE, BROCHE, ROUGE, ENCRE = range(9)

    fond = toile(L, H, pal, NOIR)
    # printed-circuit traces
    for y, x0, x1 in ((6, 0, 140), (46, 60, 300), (14, 330, L), (44, 380, L)):
        rect(fond, x0, y, x1 - x0, 1, PISTE)
        disque(fond, x1 - 1 if x1 < L else x0, y, 2, PISTE)
    rect(fond, 0, 0, L, 2, VERT)
    rect(fond, 0, H - 2, L, 2, VERT)

    def puce(c, led):
        rect(c, 22, 10, 34, 32, PUCE)
        for i in range(5):
            rect(c, 25 + i * 6, 6, 3, 4, BROCHE)
            rect(c, 25 + i * 6, 42, 3, 4, BROCHE)
            rect(c, 18, 13 + i * 6, 4, 3, BROCHE)
            rect(c, 56, 13 + i * 6, 4, 3, BROCHE)
        texte(c, 28, 19, "8", VERT, 2)
        texte(c, 42, 19, "O", VERT, 2)
        disque(c, 72, 26, 3, ROUGE if led else PISTE)

    images = []
    c = fond.copy()
    puce(c, True)
    _deux_lignes(c, "OCTET MATÉRIEL", "TOUT POUR VOTRE PC", VERT, BLANC, PISTE)
    images.append((c, 1500))
    offres = (("DISQUE 20 GO", "7200 TOURS/MINUTE", "990 F"),
              ("MÉMOIRE 64 MO", "SDRAM PC100", "349 F"),
              ("GRAVEUR CD", "8X 4X 32X", "1490 F"))
    for n, (haut, bas, prix) in enumerate(offres):
        c = fond.copy()
        puce(c, n % 2 == 1)
        _deux_lignes(c, haut, bas, BLANC, BROCHE, PISTE)
        _etiquette(c, prix, JAUNE, ENCRE, BLANC)
        images.append((c, 1200))
    for n in range(4):
        c = fond.copy()
        puce(c, n % 2 == 0)
        _deux_lignes(c, "PRIX CHOC !", "DANS NOS 40 MAGASINS",
                     ROUGE if n % 2 == 0 else JAUNE, BLANC, PISTE)
        images.append((c, 450))
    return images


# ---------------------------------------------------------------------------
# 4. Cap Évasion, travel agency on line


def voyages():
    pal = [(70, 140, 225), (110, 175, 240), (20, 90, 180), (255, 255, 255),
           (255, 220, 40), (250, 140, 30), (240, 215, 150), (10, 40, 100),
           (220, 50, 50), (45, 110, 205)]
    CIEL, AZUR, MER, BLANC, SOLEIL, ORANGE, SABLE, MARINE, ROUGE, \
        PROFOND = range(10)

    fond = toile(L, H, pal, CIEL)
    bandes(fond, 0, 0, L, H, [AZUR, CIEL, PROFOND])
    rect(fond, 0, 38, 88, 14, MER)
    for x in range(4, 88, 14):
        rect(fond, x, 43, 6, 1, BLANC)
        rect(fond, x + 7, 47, 6, 1, BLANC)
    ellipse(fond, 70, 40, 16, 4, SABLE)

    def soleil(c, etat):
        disque(c, 34, 22, 10, SOLEIL)
        rayons = ((0, -17, 0, -13), (12, -12, 9, -9), (17, 0, 13, 0),
                  (12, 12, 9, 9), (0, 17, 0, 13), (-12, 12, -9, 9),
                  (-17, 0, -13, 0), (-12, -12, -9, -9))
        if etat:
            rayons = ((6, -16, 5, -12), (16, -6, 12, -5), (16, 6, 12, 5),
                      (6, 16, 5, 12), (-6, 16, -5, 12), (-16, 6, -12, 5),
                      (-16, -6, -12, -5), (-6, -16, -5, -12))
        for x0, y0, x1, y1 in rayons:
            if 22 + y0 < 37 and 22 + y1 < 37:
                ligne(c, 34 + x0, 22 + y0, 34 + x1, 22 + y1, ORANGE, 2)

    images = []
    c = fond.copy()
    soleil(c, 0)
    _deux_lignes(c, "CAP ÉVASION", "VOS VOYAGES EN LIGNE", BLANC, SOLEIL,
                 MARINE)
    images.append((c, 1500))
    for n, (haut, bas, prix) in enumerate((
            ("LONDRES", "WEEK-END AVION + HÔTEL", "990 F"),
            ("NEW YORK", "8 JOURS / 6 NUITS", "2490 F"))):
        c = fond.copy()
        soleil(c, (n + 1) % 2)
        _deux_lignes(c, haut, bas, BLANC, SABLE, MARINE)
        _etiquette(c, prix, ROUGE, BLANC, BLANC)
        images.append((c, 1300))
    for n in range(3):
        c = fond.copy()
        soleil(c, n % 2)
        _deux_lignes(c, "RÉSERVEZ EN LIGNE", "24 H SUR 24, 7 JOURS SUR 7",
                     SOLEIL if n == 1 else BLANC, SABLE, MARINE)
        images.append((c, 700))
    return images


# File names sort in display order (ordinal comparison); the keys of the
# "URL des bannières" section follow this order.
BANNIERES = [
    ("01_hebergeur.gif", hebergeur, "https://www.example.org/nuageo/hebergement"),
    ("02_jeux.gif", jeux, "https://www.example.com/ludimax/"),
    ("03_materiel.gif", materiel, "https://www.example.org/octet-materiel/promos"),
    ("04_voyages.gif", voyages, "https://www.example.com/cap-evasion/"),
]


def fabriquer(nom_fonction):
    return gif(nom_fonction())
