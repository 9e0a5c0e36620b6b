/*
 * Computes, in window pixels, where each painted part of the machine lies, from the control boxes,
 * image places and silhouette tables. Several places are built from others. The screen housing
 * runs from the glass down to the language window, and the display unit encloses the title strip
 * and list screen. The logo hangs below the language window, and the speaker sits under the
 * cooling slots. The functions keep no state, so every call recomputes its place from the tables.
 */
#include "shell/art/places.h"

#include "shell/art/chemins.h"
#include "shell/art/peinture.h"

#include "shape/forme.h"
#include "shape/silhouette.h"
#include "shape/zones.h"

#include <QLineF>
#include <algorithm>

namespace dalmor::art {

// Square of side 2r centred on c; for example c=(10,10), r=4 gives the rectangle from (6,6) to
// (14,14).
QRectF autour(QPointF c, qreal r) { return QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)); }

QRectF verre_ecran() { return boite(Controle::zone_texte).adjusted(-1, -1, 2, 0); }

QRectF fenetre_drapeau() { return boite(Controle::french_flag_picture).adjusted(-1, -1, 1, 1); }

QRectF boitier_ecran()
{
    const QRectF v = verre_ecran();
    // The housing reaches 9 px beyond the glass on the left, top and right, but its bottom follows
    // the language window, 8 px below it, so one housing wraps both.
    return QRectF(QPointF(v.left() - 9, v.top() - 9), QPointF(v.right() + 9, fenetre_drapeau().bottom() + 8));
}

// The name plate fills the raised top edge of the body above the screen.
QRectF cadre_plaque()
{
    const auto& c = contour_exterieur();
    // Spans the top edge between the outer outline's first two points, 6 px in from each and 5 px
    // down, and stops 15 px above the glass.
    return QRectF(QPointF(c[0].x + 6, c[0].y + 5), QPointF(c[1].x - 6, verre_ecran().top() - 15));
}

QPointF centre_voyant() { return verre_ecran().topRight() + QPointF(23, 14); }

QRectF bande_titre() { return boite(Controle::Label_categorie).adjusted(-4, -3, 4, 3); }

QRectF ecran_liste() { return boite(Controle::List1).adjusted(-3, -3, 3, 46); }

QRectF boitier_unite() { return bande_titre().united(ecran_liste()).adjusted(-9, -11, 9, 9); }

QRectF plaque_numero()
{
    const QRectF n = boite(Controle::label_numero);
    // Starts 17 px left of the number's box and is 23 px wider, so it sticks out 17 px on the left
    // and 6 px on the right.
    return QRectF(n.left() - 17, n.top() + 0.5, n.width() + 23, n.height() + 3);
}

QRectF boutons()
{
    return QRectF(place_image(Controle::button_minimize))
        .united(QRectF(place_image(Controle::button_quitter)))
        .adjusted(-2, -2, 2, 2);
}

QRectF verre_lentille() { return boite_ellipse(boite_explorateur); }

// The lens' collar stays inside the lobe.
qreal rayon_collier()
{
    const Cercle& lobe = silhouette().lobe;
    // The room left in the lobe is its radius minus the distance from the lens centre to the lobe
    // centre, less a 5 px margin, capped at 44; with radius 80 and the lens 20 px off centre that
    // gives 55, so 44.
    return std::min(lobe.rayon - QLineF(verre_lentille().center(), qpointf(lobe.centre)).length() - 5, 44.0);
}

// Mark and lettering of the logo: below the language window, half way down
// to the banner strip; its tag line runs under it.
QRectF cadre_logo()
{
    const QRectF ecran = boite(Controle::zone_texte);
    const qreal haut = fenetre_drapeau().bottom() + 27;
    const qreal bas = boite(Controle::Picture8).top();
    return QRectF(ecran.left() - 78, haut, ecran.width() + 96, (bas - haut - 4) * 0.6);
}

// The cooling slots fill the space between the screen and the display unit.
QRectF zone_aeration()
{
    const QRectF ecran = boite(Controle::zone_texte), liste = boite(Controle::List1);
    return QRectF(QPointF(ecran.right() + 34, ecran.top() + 50), QPointF(liste.left() - 34, liste.bottom() + 42));
}

QPointF centre_haut_parleur() { return QPointF(zone_aeration().center().x(), silhouette().carter.centre.y + 14); }

QRectF fenetre_bandeau() { return bande_dessinee().adjusted(-3, -3, 4, 3); }

QRectF bornes_roue()
{
    const Cercle& carter = silhouette().carter;
    // Starts from the housing's circle and grows by a 1 px square at each key vertex, so keys
    // reaching past the housing are covered too.
    QRectF b = autour(qpointf(carter.centre), carter.rayon);
    for (const Secteur& s : table_secteurs())
        for (const Point& v : s.sommets)
            b = b.united(QRectF(qpointf(v), QSizeF(1, 1)));
    return b;
}

QRectF bande_dessinee()
{
    const DefinitionControle& d = definition(Controle::Picture8);
    const qreal t = twips_par_pixel_design;
    // The size comes from Picture8's definition in twips, divided by twips per design pixel; only
    // the top-left corner comes from its box.
    return QRectF(boite(Controle::Picture8).topLeft(), QSizeF(d.largeur / t, d.hauteur / t));
}

} // namespace dalmor::art
