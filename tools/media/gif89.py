"""Tiny GIF89a writer and pixel canvas (standard library only).

Images are palette-indexed: a canvas holds one byte per pixel, the index of
its colour in a palette of at most 256 RGB triples. Animated files loop
forever (NETSCAPE2.0 extension); each frame after the first only carries the
rectangle that changed, which keeps the files small and cheap to play.
"""

import struct

# ---------------------------------------------------------------------------
# Canvas and drawing


class Canvas:
    def __init__(self, width, height, fond=0):
        self.width = width
        self.height = height
        self.pixels = bytearray([fond]) * (width * height)

    def copy(self):
        autre = Canvas(self.width, self.height)
        autre.pixels[:] = self.pixels
        return autre

    def point(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = c

    def rect(self, x, y, w, h, c):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        if x1 <= x0:
            return
        ligne = bytes([c]) * (x1 - x0)
        for yy in range(y0, y1):
            debut = yy * self.width + x0
            self.pixels[debut:debut + (x1 - x0)] = ligne

    def cadre(self, x, y, w, h, c, epaisseur=1):
        self.rect(x, y, w, epaisseur, c)
        self.rect(x, y + h - epaisseur, w, epaisseur, c)
        self.rect(x, y, epaisseur, h, c)
        self.rect(x + w - epaisseur, y, epaisseur, h, c)

    def disque(self, cx, cy, r, c):
        r2 = r * r + r  # slightly rounder edge than r*r
        for dy in range(-r, r + 1):
            dx = 0
            while (dx + 1) * (dx + 1) + dy * dy <= r2:
                dx += 1
            self.rect(cx - dx, cy + dy, 2 * dx + 1, 1, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for dy in range(-ry, ry + 1):
            dx = 0
            while ((dx + 1) * ry) ** 2 + (dy * rx) ** 2 <= (rx * ry) ** 2:
                dx += 1
            self.rect(cx - dx, cy + dy, 2 * dx + 1, 1, c)

    def ligne(self, x0, y0, x1, y1, c, epaisseur=1):
        # Bresenham; a thick line is a run of small squares.
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            if epaisseur == 1:
                self.point(x0, y0, c)
            else:
                self.rect(x0 - epaisseur // 2, y0 - epaisseur // 2,
                          epaisseur, epaisseur, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def bandes(self, x, y, w, h, couleurs):
        """Vertical gradient made of horizontal bands, one per colour."""
        n = len(couleurs)
        for i, c in enumerate(couleurs):
            haut = y + h * i // n
            bas = y + h * (i + 1) // n
            self.rect(x, haut, w, bas - haut, c)

    def texte(self, x, y, texte, c, echelle=1, ombre=None):
        """Draws blocky capitals; y is the top of the capital letters."""
        if ombre is not None:
            self.texte(x + echelle, y + echelle, texte, ombre, echelle)
        for ch in texte.upper():
            glyphe = glyphe_de(ch)
            for row, motif in enumerate(glyphe.lignes):
                for col, bit in enumerate(motif):
                    if bit == '#':
                        self.rect(x + col * echelle, y + (row - 2) * echelle,
                                  echelle, echelle, c)
            x += (glyphe.largeur + 1) * echelle

    def texte_centre(self, cx, y, texte, c, echelle=1, ombre=None):
        self.texte(cx - largeur_texte(texte, echelle) // 2, y, texte, c,
                   echelle, ombre)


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


class _Glyphe:
    def __init__(self, lignes):
        self.lignes = lignes  # 9 rows: 2 accent rows, then 7 letter rows
        self.largeur = max(len(l) for l in lignes)


def glyphe_de(ch):
    if ch in _ACCENTS:
        base, accent = _ACCENTS[ch]
        lignes = _POLICE[base].split('|')
        largeur = len(lignes[0])
        haut = accent.split('|') if accent else ['.' * largeur] * 2
        if ch == 'Ç':
            # the cedilla hangs below the baseline
            return _Glyphe(['.' * largeur] * 2 + lignes + ["..#..", ".#..."])
        return _Glyphe(haut + lignes)
    if ch not in _POLICE:
        raise ValueError("pas de glyphe pour %r" % ch)
    lignes = _POLICE[ch].split('|')
    return _Glyphe(['.' * len(lignes[0])] * 2 + lignes)


def largeur_texte(texte, echelle=1):
    total = sum(glyphe_de(ch).largeur + 1 for ch in texte.upper())
    return max(0, total - 1) * echelle


# ---------------------------------------------------------------------------
# GIF89a encoding


def _lzw(indices, taille_min):
    """LZW-compresses palette indices into GIF data sub-blocks."""
    clear = 1 << taille_min
    fin = clear + 1
    sortie = bytearray()
    acc = 0
    nbits = 0
    taille = taille_min + 1

    def emettre(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += taille
        while nbits >= 8:
            sortie.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {}
    suivant = fin + 1
    emettre(clear)
    prefixe = indices[0]
    for k in indices[1:]:
        cle = (prefixe << 8) | k
        code = table.get(cle)
        if code is not None:
            prefixe = code
            continue
        emettre(prefixe)
        if suivant < 4096:
            table[cle] = suivant
            suivant += 1
            # The decoder adds its entries one code later than we do.
            if suivant > (1 << taille) and taille < 12:
                taille += 1
        else:
            emettre(clear)
            table = {}
            suivant = fin + 1
            taille = taille_min + 1
        prefixe = k
    emettre(prefixe)
    emettre(fin)
    if nbits:
        sortie.append(acc & 0xFF)

    blocs = bytearray()
    for i in range(0, len(sortie), 255):
        morceau = sortie[i:i + 255]
        blocs.append(len(morceau))
        blocs += morceau
    blocs.append(0)
    return bytes(blocs)


def _bits_palette(n):
    bits = 1
    while (1 << bits) < n:
        bits += 1
    return max(bits, 1)


def _zone_modifiee(avant, apres):
    """Smallest rectangle holding every pixel that differs, or None."""
    w, h = apres.width, apres.height
    haut = bas = None
    gauche, droite = w, -1
    for y in range(h):
        a = avant.pixels[y * w:(y + 1) * w]
        b = apres.pixels[y * w:(y + 1) * w]
        if a == b:
            continue
        if haut is None:
            haut = y
        bas = y
        for x in range(w):
            if a[x] != b[x]:
                gauche = min(gauche, x)
                break
        for x in range(w - 1, -1, -1):
            if a[x] != b[x]:
                droite = max(droite, x)
                break
    if haut is None:
        return None
    return gauche, haut, droite - gauche + 1, bas - haut + 1


def encoder_gif(palette, images, boucle=True):
    """palette: list of (r, g, b); images: list of (Canvas, delay in ms).

    Returns the bytes of a GIF89a file. Delays are rounded to hundredths of
    a second. Identical consecutive frames are merged (delays added).
    """
    if not images:
        raise ValueError("aucune image")
    largeur, hauteur = images[0][0].width, images[0][0].height
    bits = max(2, _bits_palette(len(palette)))
    table = list(palette) + [(0, 0, 0)] * ((1 << bits) - len(palette))

    # Merge identical frames first so that delays add up.
    fusion = []
    for canvas, delai in images:
        if fusion and fusion[-1][0].pixels == canvas.pixels:
            fusion[-1] = (fusion[-1][0], fusion[-1][1] + delai)
        else:
            fusion.append((canvas, delai))

    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', largeur, hauteur,
                       0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    for r, g, b in table:
        out += bytes((r, g, b))
    if boucle and len(fusion) > 1:
        out += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01' + struct.pack('<H', 0) + b'\x00'

    precedente = None
    for canvas, delai in fusion:
        if precedente is None:
            zone = (0, 0, largeur, hauteur)
        else:
            zone = _zone_modifiee(precedente, canvas) or (0, 0, 1, 1)
        x, y, w, h = zone
        centiemes = max(1, int(round(delai / 10.0)))
        if len(fusion) > 1:
            # disposal 1: leave the frame in place, the next one draws over it
            out += (b'\x21\xF9\x04' + struct.pack('<BHB', 1 << 2, centiemes, 0)
                    + b'\x00')
        out += b'\x2C' + struct.pack('<HHHHB', x, y, w, h, 0)
        indices = bytearray()
        for yy in range(y, y + h):
            debut = yy * largeur + x
            indices += canvas.pixels[debut:debut + w]
        out.append(bits)
        out += _lzw(indices, bits)
        precedente = canvas
    out.append(0x3B)
    return bytes(out)
