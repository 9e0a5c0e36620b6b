#!/usr/bin/env python3
"""Designs the machine's outer outline and writes src/shape/contour_table.cpp.

The outline is drawn here from a few shapes (straight edges, the lobe around
the explorer lens, the housing of the wheel, the two gears), sampled finely,
snapped to whole pixels and brought down to exactly the number of vertices
each stretch owns between the fixed vertices. The same shapes are written out
as `silhouette()` so that the artwork paints the gears, the lobe and the
housing where the outline has them.

Run:  python3 tools/contour/generer_contour.py   (from anywhere; standard library only)
      --verifier   checks the table in the repository is what this script writes
"""

import math
import os
import re
import sys

RACINE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SORTIE = os.path.join(RACINE, "src", "shape", "contour_table.cpp")
CONTROLES = os.path.join(RACINE, "src", "state", "controles.cpp")
ZONES = os.path.join(RACINE, "src", "shape", "zones.h")

NB_SOMMETS = 420

# Vertices the outline must keep at these indexes.
FIXES = {
    0: (188, 5), 1: (348, 5),
    6: (382, 20), 7: (405, 43), 8: (445, 43),
    14: (492, 20), 15: (597, 20),
    37: (661, 98), 38: (661, 177),
    94: (790, 242), 95: (790, 257),
    197: (574, 556),
    243: (480, 500), 244: (480, 511),
    248: (484, 581), 251: (479, 587),
    252: (5, 587), 253: (0, 582),
    254: (0, 519), 255: (4, 515), 256: (352, 515),
    259: (352, 501), 260: (351, 500), 261: (108, 500),
    277: (77, 425), 278: (77, 372),
    327: (28, 258), 328: (28, 246),
    381: (77, 94), 411: (106, 50),
    417: (172, 20), 418: (187, 20), 419: (188, 19),
}

TROU_HAUT = [(89, 193), (95, 193), (96, 194), (98, 194), (100, 196), (100, 213), (97, 216), (92, 217),
             (87, 216), (81, 210), (80, 205), (80, 202), (81, 201), (81, 199), (86, 194)]
TROU_BAS = [(83, 282), (90, 282), (91, 283), (94, 284), (96, 286), (98, 291), (98, 296), (97, 297),
            (96, 300), (93, 303), (88, 305), (84, 305), (83, 304), (80, 303), (77, 300), (75, 295),
            (75, 290), (76, 289), (77, 286), (79, 284)]

PAS = 0.2  # sampling step along every curve, in pixels


# ---------------------------------------------------------------- geometry ---

def boite_centre(nom):
    """Centre of an ellipse box of zones.h (left, top, right, bottom)."""
    with open(ZONES, encoding="utf-8") as f:
        texte = f.read()
    m = re.search(nom + r"\{(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}", texte)
    g, h, d, b = (int(v) for v in m.groups())
    return ((g + d) / 2.0, (h + b) / 2.0)


def segment(a, b):
    n = max(1, int(math.ceil(math.dist(a, b) / PAS)))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1)]


def arc(c, r, a0, a1):
    """Arc of centre c, radius r, from angle a0 to a1 (degrees; increasing is
    clockwise on screen, y pointing down)."""
    n = max(1, int(math.ceil(abs(math.radians(a1 - a0)) * r / PAS)))
    pts = []
    for i in range(n + 1):
        t = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((c[0] + r * math.cos(t), c[1] + r * math.sin(t)))
    return pts


def bezier(*ctl):
    longueur = sum(math.dist(ctl[i], ctl[i + 1]) for i in range(len(ctl) - 1))
    n = max(2, int(math.ceil(longueur / PAS)))
    pts = []
    for i in range(n + 1):
        t = i / n
        p = list(ctl)
        while len(p) > 1:
            p = [(p[k][0] + (p[k + 1][0] - p[k][0]) * t, p[k][1] + (p[k + 1][1] - p[k][1]) * t)
                 for k in range(len(p) - 1)]
        pts.append(p[0])
    return pts


def joindre(*morceaux):
    pts = []
    for m in morceaux:
        for p in m:
            if not pts or math.dist(pts[-1], p) > 1e-9:
                pts.append(p)
    return pts


def angle(c, p):
    return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))


class Engrenage:
    """A spur gear with flat-topped trapezoid teeth; tooth k is centred on the
    angle phase + k * pas. The tip is a chord of half-length demi_corde."""

    def __init__(self, centre, r_tete, r_pied, dents, phase, demi_corde, demi_pied):
        self.c, self.r_tete, self.r_pied = centre, r_tete, r_pied
        self.dents, self.pas, self.phase = dents, 360.0 / dents, phase
        self.demi_corde, self.demi_pied = demi_corde, demi_pied
        self.demi_tete = math.degrees(math.asin(demi_corde / r_tete))

    def point(self, r, a):
        t = math.radians(a)
        return (self.c[0] + r * math.cos(t), self.c[1] + r * math.sin(t))

    def profil(self, a0, a1):
        """Dense profile from angle a0 to a1 (a0 < a1), clockwise."""
        k0 = math.floor((a0 - self.phase) / self.pas) - 1
        k1 = math.ceil((a1 - self.phase) / self.pas) + 1
        pts = []
        for k in range(k0, k1 + 1):
            m = self.phase + k * self.pas
            coins = [self.point(self.r_pied, m - self.demi_pied), self.point(self.r_tete, m - self.demi_tete),
                     self.point(self.r_tete, m + self.demi_tete), self.point(self.r_pied, m + self.demi_pied)]
            pts = joindre(pts, segment(coins[0], coins[1]), segment(coins[1], coins[2]),
                          segment(coins[2], coins[3]),
                          arc(self.c, self.r_pied, m + self.demi_pied, m + self.pas - self.demi_pied))
        milieu = (a0 + a1) / 2
        return [p for p in pts if a0 <= self._angle_deroule(p, milieu) <= a1]

    def _angle_deroule(self, p, milieu):
        a = angle(self.c, p)
        while a < milieu - 180:
            a += 360
        while a >= milieu + 180:
            a -= 360
        return a


def reunion(profil, dedans, jonction):
    """Walks a gear profile and keeps the parts outside a body; every run of
    the profile inside the body becomes the body's own edge between the points
    where the profile enters and leaves it (jonction(a, b) draws it). The first
    and last runs are left to the caller: returns the first exit point, the path
    and the last entry point."""
    etat = dedans(profil[0])
    chemin = []
    entree = None
    premiere = None
    for i in range(1, len(profil)):
        a, b = profil[i - 1], profil[i]
        db = dedans(b)
        if db != etat:
            x = frontiere(a, b, dedans)
            if etat:  # leaving the body
                if premiere is None:
                    premiere = x
                else:
                    chemin = joindre(chemin, jonction(entree, x))
                chemin.append(x)
            else:  # entering it
                chemin.append(x)
                entree = x
            etat = db
        elif not etat and premiere is not None:
            chemin.append(b)
    return premiere, chemin, entree


def frontiere(a, b, dedans):
    """Point where the segment a-b crosses the body's edge (bisection)."""
    da = dedans(a)
    for _ in range(60):
        m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        if dedans(m) == da:
            a = m
        else:
            b = m
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


def tangente_exterieure(c1, r1, c2, r2):
    """Angle of the common normal of the outer tangent that leaves circle 1 and
    reaches circle 2 both run clockwise (the outline's right side)."""
    dx, dy = c1[0] - c2[0], c1[1] - c2[1]
    d = math.hypot(dx, dy)
    base = math.degrees(math.atan2(dy, dx))
    ecart = math.degrees(math.acos((r2 - r1) / d))
    return base + ecart


def tangente_depuis(p, c, r):
    """Angle of the point of circle (c, r) touched by the tangent from p that
    then runs clockwise round the circle."""
    d = math.dist(p, c)
    base = math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))
    return base + math.degrees(math.acos(r / d))


# ------------------------------------------------------------------ design ---

CENTRE_ROUE = boite_centre("boite_bouton_central")

# The lobe round the explorer lens: its rightmost chord is the fixed edge at
# x = 790 from y = 242 to 257.
LOBE_C, LOBE_R = (735.0, 249.5), math.hypot(790 - 735.0, 7.5)
# The round housing of the wheel, about the centre button.
CARTER_C, CARTER_R = CENTRE_ROUE, 104.0
# Gear on the left edge: the tip of its tooth at 180 degrees is the fixed
# chord (28,258)-(28,246).
GAUCHE = Engrenage((104.0, 252.0), math.hypot(104 - 28, 6), 66.0, 15, 180.0, 6.0, 8.0)
# Gear below the wheel: its lowest tooth's tip is (580,556)-(574,556); its
# teeth are wide at the root, so that the lowest one's left flank runs along
# the narrow spur of the MAG sector.
BAS = Engrenage((577.0, 516.0), math.hypot(3, 556 - 516.0), 34.0, 10, 90.0, 3.0, 12.5)
# Left edge of the body (where the left gear overhangs it) and the line of the
# bottom edge from the strip that joins the banner strip towards the gear.
BORD_GAUCHE_X = 77.0
BAS_DROITE = ((480.0, 500.0), (540.0, 530.0))


def dessin():
    """The whole outline as dense stretches: {index of a fixed vertex: points
    from it to a later fixed vertex, both included}. A stretch may run through
    further fixed vertices; `decouper` cuts it there."""
    f = FIXES
    t = {}
    t[1] = bezier(f[1], (362, 5), (372, 12), f[6])
    t[8] = bezier(f[8], (459, 43), (470, 28), (480, 22), f[14])
    # Right-hand display: a diagonal that rounds into the button column.
    coin = (661.0, 88.0)
    t[15] = joindre(segment(f[15], (652.5, 78.5)), bezier((652.5, 78.5), coin, (661.0, 94.0)),
                    segment((661.0, 94.0), f[37]))
    # From the quit button to the lobe, round it to its rightmost chord.
    a_haut = tangente_depuis(f[38], LOBE_C, LOBE_R)
    a_corde = angle(LOBE_C, f[94])
    t[38] = joindre(segment(f[38], point_cercle(LOBE_C, LOBE_R, a_haut)),
                    arc(LOBE_C, LOBE_R, a_haut, a_corde + 360 if a_corde < a_haut - 180 else a_corde))
    # Lobe, outer tangent to the wheel housing, housing, gear below the wheel,
    # bottom edge back to the strip that joins the banner strip.
    a_t = tangente_exterieure(LOBE_C, LOBE_R, CARTER_C, CARTER_R)
    ligne_bas = BAS_DROITE

    def dans_carter(p):
        return math.dist(p, CARTER_C) < CARTER_R

    def au_dessus(p):
        # The bottom edge only holds left of the gear's centre.
        (x0, y0), (x1, y1) = ligne_bas
        return p[0] < BAS.c[0] and (x1 - x0) * (p[1] - y0) - (y1 - y0) * (p[0] - x0) < 0

    def dans_corps(p):
        return dans_carter(p) or au_dessus(p)

    def jonction(a, b):
        if abs(math.dist(a, CARTER_C) - CARTER_R) < 1e-6 and abs(math.dist(b, CARTER_C) - CARTER_R) < 1e-6:
            aa, ab = angle(CARTER_C, a), angle(CARTER_C, b)
            if ab < aa:
                ab += 360
            return arc(CARTER_C, CARTER_R, aa, ab)
        return segment(a, b)

    premiere, chemin, entree = reunion(BAS.profil(-30.0, 200.0), dans_corps, jonction)
    a_sortie = angle(CARTER_C, premiere)
    t[95] = joindre(arc(LOBE_C, LOBE_R, angle(LOBE_C, f[95]), a_t),
                    segment(point_cercle(LOBE_C, LOBE_R, a_t), point_cercle(CARTER_C, CARTER_R, a_t)),
                    arc(CARTER_C, CARTER_R, a_t, a_sortie), chemin, segment(entree, f[243]))
    # Right end of the banner strip, its corners, the gap's end.
    t[244] = [f[244], (482, 512), (483, 514), (484, 516), f[248]]
    t[248] = [f[248], (483, 585), (481, 586), f[251]]
    t[256] = [f[256], (353, 514), (353, 502), f[259]]
    # Rounded lower-left corner of the body.
    t[261] = bezier(f[261], (93, 497), (80, 470), f[277])
    # Left edge with the gear that overhangs it.
    premiere, chemin, entree = reunion(GAUCHE.profil(90.0, 270.0), lambda p: p[0] > BORD_GAUCHE_X,
                                       segment)
    t[278] = joindre(segment(f[278], premiere), chemin, segment(entree, f[381]))
    # Stepped diagonal of the top-left corner: alternately right and up.
    marches = 15
    (x0, y0), (x1, y1) = f[381], f[411]
    escalier = [f[381]]
    for i in range(1, marches + 1):
        x = x0 + round((x1 - x0) * i / marches)
        y = y0 + round((y1 - y0) * i / marches)
        escalier += [(x, escalier[-1][1]), (x, y)]
    t[381] = escalier
    t[411] = bezier(f[411], (128, 36), (150, 24), f[417])
    return t


def point_cercle(c, r, a):
    t = math.radians(a)
    return (c[0] + r * math.cos(t), c[1] + r * math.sin(t))


# -------------------------------------------------------- pixel resampling ---

def en_pixels(points):
    """Snaps a dense path to whole pixels and keeps the corners of the chain."""
    chaine = []
    for x, y in points:
        p = (math.floor(x + 0.5), math.floor(y + 0.5))
        if not chaine or p != chaine[-1]:
            chaine.append(p)
    # Drop there-and-back spikes left by the snapping.
    propre = []
    for p in chaine:
        if len(propre) >= 2 and propre[-2] == p:
            propre.pop()
            continue
        propre.append(p)
    coins = [propre[0]]
    for i in range(1, len(propre) - 1):
        a, b, c = coins[-1], propre[i], propre[i + 1]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0:
            coins.append(b)
    coins.append(propre[-1])
    return coins


def aire(a, b, c):
    return abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2


def simplifier(points, n):
    """Visvalingam: drops, one at a time, the point whose removal changes the
    area least, until n points are left (the two ends are kept)."""
    import heapq
    suiv = list(range(1, len(points) + 1))
    prec = list(range(-1, len(points) - 1))
    vivant = [True] * len(points)
    version = [0] * len(points)
    tas = [(aire(points[i - 1], points[i], points[i + 1]), i, 0) for i in range(1, len(points) - 1)]
    heapq.heapify(tas)
    reste = len(points)
    while reste > n:
        a, i, v = heapq.heappop(tas)
        if not vivant[i] or v != version[i]:
            continue
        vivant[i] = False
        reste -= 1
        p, s = prec[i], suiv[i]
        suiv[p], prec[s] = s, p
        for k in (p, s):
            if 0 < k < len(points) - 1:
                version[k] += 1
                heapq.heappush(tas, (aire(points[prec[k]], points[k], points[suiv[k]]), k, version[k]))
    return [points[i] for i in range(len(points)) if vivant[i]]


def arrondi(p):
    return (math.floor(p[0] + 0.5), math.floor(p[1] + 0.5))


def ajuster(dense, n):
    """Brings a dense path to n whole-pixel vertices (ends kept): keeps the
    points that shape it most, then, if snapping merged some, splits the
    longest edges at the pixel of the path nearest their middle."""
    chaine = en_pixels(dense)
    s = []
    for p in simplifier(dense, n):
        q = arrondi(p)
        if not s or q != s[-1]:
            s.append(q)
    while len(s) < n:
        i = max(range(len(s) - 1), key=lambda k: (math.dist(s[k], s[k + 1]), -k))
        a, b = s[i], s[i + 1]
        milieu = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        m = min(chaine, key=lambda c: math.dist(c, milieu))
        if m in (a, b) or math.dist(m, milieu) > math.dist(a, b) / 2:
            m = arrondi(milieu)
        if m in (a, b):
            raise SystemExit("cannot split %r-%r" % (a, b))
        s.insert(i + 1, m)
    return s


def decouper(t):
    """Cuts stretches that run through further fixed vertices at those vertices
    (the dense point nearest each is replaced by the exact vertex)."""
    indices = sorted(FIXES)
    resultat = {}
    for debut, dense in t.items():
        i = indices.index(debut)
        while True:
            suivant = indices[(i + 1) % len(indices)]
            if math.dist(dense[-1], FIXES[suivant]) < 1e-6 or suivant not in FIXES:
                resultat[indices[i]] = dense
                break
            k = min(range(len(dense)), key=lambda j: math.dist(dense[j], FIXES[suivant]))
            if math.dist(dense[k], FIXES[suivant]) > 0.05:
                raise SystemExit("stretch from %d misses vertex %d" % (debut, suivant))
            resultat[indices[i]] = dense[:k] + [FIXES[suivant]]
            dense = [FIXES[suivant]] + dense[k + 1:]
            i += 1
    return resultat


def contour():
    t = decouper(dessin())
    indices = sorted(FIXES)
    sommets = []
    for i, debut in enumerate(indices):
        fin = indices[(i + 1) % len(indices)]
        compte = (fin - debut) % NB_SOMMETS  # vertices of the stretch, end excluded
        if compte == 1:
            sommets.append(FIXES[debut])
            continue
        dense = t[debut]
        assert math.dist(dense[0], FIXES[debut]) < 1e-6 and math.dist(dense[-1], FIXES[fin]) < 1e-6, debut
        sommets.extend(ajuster(dense, compte + 1)[:-1])
    return sommets


# ------------------------------------------------------------------ checks ---

def coupe(a, b, c, d):
    def o(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return (v > 0) - (v < 0)

    def sur(p, q, r):
        return min(p[0], r[0]) <= q[0] <= max(p[0], r[0]) and min(p[1], r[1]) <= q[1] <= max(p[1], r[1])

    o1, o2, o3, o4 = o(a, b, c), o(a, b, d), o(c, d, a), o(c, d, b)
    if o1 != o2 and o3 != o4:
        return True
    return (o1 == 0 and sur(a, c, b)) or (o2 == 0 and sur(a, d, b)) or (o3 == 0 and sur(c, a, d)) or (
        o4 == 0 and sur(c, b, d))


def croisements(poly):
    n = len(poly)
    fautes = []
    for i in range(n):
        for j in range(i + 1, n):
            if j == i + 1 or (i == 0 and j == n - 1):
                continue
            if coupe(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n]):
                fautes.append((i, j))
    return fautes


def dedans(poly, x, y):
    c = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def rectangles_controles():
    """Window-level controls of controles.cpp: name -> (left, top, w, h) in pixels."""
    motif = re.compile(r'\{C::(\w+), "\w+", Genre::\w+, \{\}, (-?\d+), (-?\d+), (\d+), (\d+),')
    with open(CONTROLES, encoding="utf-8") as f:
        return {m.group(1): tuple(int(v) / 15 for v in m.groups()[1:]) for m in motif.finditer(f.read())}


def verifier(poly):
    fautes = []
    if len(poly) != NB_SOMMETS:
        fautes.append("%d vertices" % len(poly))
    for i, p in FIXES.items():
        if tuple(poly[i]) != p:
            fautes.append("vertex %d is %r, not %r" % (i, poly[i], p))
    aire_signee = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                      for i in range(len(poly)))
    if aire_signee <= 0:
        fautes.append("not clockwise on screen")
    if len(set(poly)) != len(poly):
        fautes.append("repeated vertex")
    for i, j in croisements(poly):
        fautes.append("edges %d and %d cross" % (i, j))
    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    if min(xs) < 0 or max(xs) > 790 or min(ys) < 5 or max(ys) > 587:
        fautes.append("outside 0..790 x 5..587")
    for nom, (g, h, l, ha) in rectangles_controles().items():
        for x in (g + 0.5, g + l - 0.5):
            for y in (h + 0.5, h + ha - 0.5):
                if not dedans(poly, x, y):
                    fautes.append("%s corner (%.1f,%.1f) outside" % (nom, x, y))
    for trou in (TROU_HAUT, TROU_BAS):
        for x, y in trou:
            if not dedans(poly, x, y):
                fautes.append("hole vertex (%d,%d) outside" % (x, y))
    return fautes


# ------------------------------------------------------------------ output ---

def rangees(points, par_ligne):
    lignes = []
    for i in range(0, len(points), par_ligne):
        lignes.append("    " + " ".join("{%d, %d}," % p for p in points[i:i + par_ligne]))
    return "\n".join(lignes)


def reel(v):
    return ("%.6f" % v).rstrip("0").rstrip(".") if not float(v).is_integer() else "%d.0" % v


def engrenage_cpp(e):
    return "{{%s, %s}, %s, %s, %d, %s, %s, %s}" % (
        reel(e.c[0]), reel(e.c[1]), reel(e.r_tete), reel(e.r_pied), e.dents, reel(e.phase),
        reel(e.demi_corde), reel(e.demi_pied))


def source(poly):
    indices = ", ".join(str(i) for i in sorted(FIXES))
    return """// Generated by tools/contour/generer_contour.py: edit the script, not this file.
// The machine's outer edge, clockwise on screen from the top-left corner of the
// plate above the green screen, the two holes of the left gear, and the shapes
// the edge was drawn from (for the artwork).
// Vertices kept at fixed indexes: %s.

#include "shape/forme.h"
#include "shape/silhouette.h"

namespace dalmor {

namespace {

const std::vector<Point> exterieur{
%s
};

const std::vector<Point> haut{
%s
};

const std::vector<Point> bas{
%s
};

const Silhouette formes{
    %s,
    %s,
    {{%s, %s}, %s},
    {{%s, %s}, %s},
};

} // namespace

const std::vector<Point>& contour_exterieur() { return exterieur; }
const std::vector<Point>& trou_haut() { return haut; }
const std::vector<Point>& trou_bas() { return bas; }
const Silhouette& silhouette() { return formes; }

} // namespace dalmor
""" % (indices, rangees(poly, 8), rangees(TROU_HAUT, 8), rangees(TROU_BAS, 8),
       engrenage_cpp(GAUCHE), engrenage_cpp(BAS),
       reel(LOBE_C[0]), reel(LOBE_C[1]), reel(LOBE_R),
       reel(CARTER_C[0]), reel(CARTER_C[1]), reel(CARTER_R))


def main():
    poly = contour()
    fautes = verifier(poly)
    for f in fautes:
        print("fault:", f, file=sys.stderr)
    if fautes:
        return 1
    texte = source(poly)
    if "--verifier" in sys.argv:
        with open(SORTIE, encoding="utf-8") as f:
            if f.read() != texte:
                print("contour_table.cpp is not what the script writes", file=sys.stderr)
                return 1
        return 0
    with open(SORTIE, "w", encoding="utf-8") as f:
        f.write(texte)
    print("wrote %s (%d vertices)" % (os.path.relpath(SORTIE, RACINE), len(poly)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
