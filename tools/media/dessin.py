"""Palette pictures for the demo CD, drawn with Pillow (Debian's python3-pil).

A picture is a Pillow image in palette mode: colours are given by their index
in a palette of at most 256 RGB triples, as GIF files store them. The banners'
lettering is a 5x7 bitmap font of capitals, blown up by whole pixels so that
it stays sharp in a GIF. Animated files loop forever; Pillow stores each frame
after the first as the rectangle that changed, which keeps the files small and
cheap to play.
"""

import io

from PIL import Image, ImageDraw

# ---------------------------------------------------------------------------
# Pictures and shapes


def toile(largeur, hauteur, palette, fond=0):
    """A new palette picture filled with colour `fond`."""
    image = Image.new('P', (largeur, hauteur), fond)
    image.putpalette([v for rgb in palette for v in rgb])
    return image


def rect(image, x, y, w, h, c):
    if w > 0 and h > 0:
        ImageDraw.Draw(image).rectangle((x, y, x + w - 1, y + h - 1), fill=c)


def cadre(image, x, y, w, h, c, epaisseur=1):
    ImageDraw.Draw(image).rectangle((x, y, x + w - 1, y + h - 1), outline=c,
                                    width=epaisseur)


def disque(image, cx, cy, r, c):
    ImageDraw.Draw(image).ellipse((cx - r, cy - r, cx + r, cy + r), fill=c)


def ellipse(image, cx, cy, rx, ry, c):
    ImageDraw.Draw(image).ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=c)


def ligne(image, x0, y0, x1, y1, c, epaisseur=1):
    ImageDraw.Draw(image).line((x0, y0, x1, y1), fill=c, width=epaisseur)


def point(image, x, y, c):
    ImageDraw.Draw(image).point((x, y), fill=c)


def bandes(image, x, y, w, h, couleurs):
    """Vertical gradient made of horizontal bands, one per colour."""
    n = len(couleurs)
    for i, c in enumerate(couleurs):
        haut = y + h * i // n
        bas = y + h * (i + 1) // n
        rect(image, x, haut, w, bas - haut, c)


# ---------------------------------------------------------------------------
# Bitmap font: 5x7 capitals with two extra rows above for accents.

_POLICE = {
    'A': ".###.|#...#|#...#|#####|#...#|#...#|#...#",
    'B': "####.|#...#|#...#|####.|#...#|#...#|####.",
    'C': ".###.|#...#|#....|#....|#....|#...#|.###.",
    'D': "###..|#..#.|#...#|#...#|#...#|#..#.|###..",
    'E': "#####|#....|#....|####.|#....|#....|#####",
    'F': "#####|#....|#....|####.|#....|#....|#....",
    'G': ".###.|#...#|#....|#.###|#...#|#...#|.####",
    'H': "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    'I': "###|.#.|.#.|.#.|.#.|.#.|###",
    'J': "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    'K': "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
    'L': "#....|#....|#....|#....|#....|#....|#####",
    'M': "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    'N': "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
    'O': ".###.|#...#|#...#|#...#|#...#|#...#|.###.",
    'P': "####.|#...#|#...#|####.|#....|#....|#....",
    'Q': ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#",
    'R': "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    'S': ".####|#....|#....|.###.|....#|....#|####.",
    'T': "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    'U': "#...#|#...#|#...#|#...#|#...#|#...#|.###.",
    'V': "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    'W': "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
    'X': "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    'Y': "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    'Z': "#####|....#|...#.|..#..|.#...|#....|#####",
    '0': ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
    '1': "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    '2': ".###.|#...#|....#|...#.|..#..|.#...|#####",
    '3': "#####|...#.|..#..|...#.|....#|#...#|.###.",
    '4': "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
    '5': "#####|#....|####.|....#|....#|#...#|.###.",
    '6': "..##.|.#...|#....|####.|#...#|#...#|.###.",
    '7': "#####|....#|...#.|..#..|.#...|.#...|.#...",
    '8': ".###.|#...#|#...#|.###.|#...#|#...#|.###.",
    '9': ".###.|#...#|#...#|.####|....#|...#.|.##..",
    ' ': "...|...|...|...|...|...|...",
    '.': "..|..|..|..|..|##|##",
    ',': "..|..|..|..|.#|.#|#.",
    '!': "#|#|#|#|#|.|#",
    '?': ".###.|#...#|....#|...#.|..#..|.....|..#..",
    '-': "....|....|....|####|....|....|....",
    '+': ".....|..#..|..#..|#####|..#..|..#..|.....",
    ':': ".|#|#|.|#|#|.",
    '/': "....#|....#|...#.|..#..|.#...|#....|#....",
    "'": "#|#|.|.|.|.|.",
    '%': "##...|##..#|...#.|..#..|.#...|#..##|...##",
    '&': ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#",
    '@': ".###.|#...#|#.###|#.#.#|#.###|#....|.###.",
}

_ACCENTS = {
    'É': ('E', "...#.|..#.."),
    'È': ('E', ".#...|..#.."),
    'Ê': ('E', "..#..|.#.#."),
    'À': ('A', ".#...|..#.."),
    'Ô': ('O', "..#..|.#.#."),
    'Ç': ('C', None),
}

# Rows of a glyph above the top of the capitals (the accents).
_LIGNES_ACCENT = 2


def _motif(ch):
    """The rows of a glyph: two accent rows, the seven letter rows, and the
    cedilla's rows below the baseline."""
    if ch in _ACCENTS:
        base, accent = _ACCENTS[ch]
        lignes = _POLICE[base].split('|')
        largeur = len(lignes[0])
        if ch == 'Ç':
            return ['.' * largeur] * 2 + lignes + ["..#..", ".#..."]
        return accent.split('|') + lignes
    if ch not in _POLICE:
        raise ValueError("pas de glyphe pour %r" % ch)
    lignes = _POLICE[ch].split('|')
    return ['.' * len(lignes[0])] * 2 + lignes


_glyphes = {}


def _glyphe(ch, echelle):
    """The glyph as a 1-bit mask, blown up `echelle` times."""
    cle = (ch, echelle)
    if cle not in _glyphes:
        lignes = _motif(ch)
        largeur = max(len(l) for l in lignes)
        masque = Image.new('1', (largeur, len(lignes)), 0)
        masque.putdata([1 if i < len(l) and l[i] == '#' else 0
                        for l in lignes for i in range(largeur)])
        _glyphes[cle] = masque.resize((largeur * echelle, len(lignes) * echelle),
                                      Image.NEAREST)
    return _glyphes[cle]


def largeur_texte(texte, echelle=1):
    total = sum(max(len(l) for l in _motif(ch)) + 1 for ch in texte.upper())
    return max(0, total - 1) * echelle


def texte(image, x, y, chaine, c, echelle=1, ombre=None):
    """Blocky capitals; y is the top of the capital letters."""
    if ombre is not None:
        texte(image, x + echelle, y + echelle, chaine, ombre, echelle)
    for ch in chaine.upper():
        masque = _glyphe(ch, echelle)
        image.paste(c, (x, y - _LIGNES_ACCENT * echelle), masque)
        x += masque.width + echelle


def texte_centre(image, cx, y, chaine, c, echelle=1, ombre=None):
    texte(image, cx - largeur_texte(chaine, echelle) // 2, y, chaine, c,
          echelle, ombre)


# ---------------------------------------------------------------------------
# GIF89a output


def gif(images):
    """The bytes of a GIF89a file. images: list of (picture, delay in ms); a
    single picture gives a still image, several an animation looping forever.
    Identical consecutive frames are merged, their delays added."""
    if not images:
        raise ValueError("aucune image")
    sortie = io.BytesIO()
    premiere = images[0][0]
    if len(images) == 1:
        premiere.save(sortie, format='GIF', optimize=False)
    else:
        # disposal 1: each frame stays in place and the next draws over it.
        premiere.save(sortie, format='GIF', save_all=True, optimize=False,
                      append_images=[im for im, _ in images[1:]],
                      duration=[ms for _, ms in images], loop=0, disposal=1)
    return sortie.getvalue()
