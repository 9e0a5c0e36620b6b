// The machine, painted part by part from the geometry tables: the outline and
// the shapes it was drawn from, the control table and the hot areas. The
// parts are painted by pieces.cpp and roue.cpp where places.cpp puts them.

#include "shell/art/peinture.h"

#include "shell/art/chemins.h"
#include "shell/art/couleurs.h"
#include "shell/art/materiaux.h"
#include "shell/art/pieces.h"
#include "shell/art/places.h"

#include "shape/forme.h"
#include "shape/silhouette.h"

#include <QRadialGradient>
#include <algorithm>
#include <array>

namespace dalmor::art {

const QPainterPath& chemin_fenetre()
{
    static const QPainterPath chemin = [] {
        QPainterPath p = contour_adouci(contour_exterieur());
        p.addPath(contour_adouci(trou_haut()));
        p.addPath(contour_adouci(trou_bas()));
        p.setFillRule(Qt::OddEvenFill);
        return p;
    }();
    return chemin;
}

const char* lettrage_secteur(int slot)
{
    // Slots go clockwise from the bottom; the lettering reads clockwise from
    // the upper left: HOME, WEB, HARD, CREA, MAG, VITAL, TOOLS.
    static constexpr std::array<const char*, 7> mots{"MAG", "VITAL", "TOOLS", "HOME", "WEB", "HARD", "CREA"};
    return mots.at(size_t(slot - 1));
}

void peindre_marque(QPainter& p, const QRectF& b)
{
    const QPointF c = b.center();
    const qreal r = std::min(b.width(), b.height()) / 2;
    p.save();
    const QPainterPath disque = cercle(c, r * 0.97);
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    g.setColorAt(0, rgba(255, 200, 120));
    g.setColorAt(0.45, rgba(246, 110, 24));
    g.setColorAt(1, rgba(150, 30, 0));
    p.fillPath(disque, g);
    p.setPen(QPen(rgba(60, 12, 0), std::max(1.0, r * 0.07)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(disque);
    // the Z: two bars joined by a slanted stroke, like a flash
    QPainterPath z;
    const qreal w = r * 1.05, h = r * 1.05;
    const QPointF o = c - QPointF(w / 2, h / 2);
    z.moveTo(o + QPointF(0.05 * w, 0));
    z.lineTo(o + QPointF(1.0 * w, 0));
    z.lineTo(o + QPointF(1.0 * w, 0.2 * h));
    z.lineTo(o + QPointF(0.38 * w, 0.8 * h));
    z.lineTo(o + QPointF(0.95 * w, 0.8 * h));
    z.lineTo(o + QPointF(0.95 * w, 1.0 * h));
    z.lineTo(o + QPointF(0.0, 1.0 * h));
    z.lineTo(o + QPointF(0.0, 0.8 * h));
    z.lineTo(o + QPointF(0.62 * w, 0.2 * h));
    z.lineTo(o + QPointF(0.05 * w, 0.2 * h));
    z.closeSubpath();
    p.fillPath(z.translated(r * 0.05, r * 0.07), rgba(80, 16, 0, 170));
    p.fillPath(z, Qt::white);
    reflet(p, QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 130);
    p.restore();
}

void peindre_machine(QPainter& p, const Eclairage& e, const QRectF& zone)
{
    const Silhouette& s = silhouette();
    // room for shadows and glows round each part
    auto pres = [&](const QRectF& bornes) { return rencontre(zone, bornes.adjusted(-8, -8, 8, 8)); };
    p.save();
    p.setClipRect(zone, Qt::IntersectClip);
    corps(p, zone);
    bord_du_corps(p);
    if (pres(autour(qpointf(s.gauche.centre), s.gauche.r_tete)))
        engrenage_gauche(p);
    if (pres(autour(qpointf(s.bas.centre), s.bas.r_tete)))
        engrenage_bas(p);
    if (pres(cadre_plaque()))
        plaque_nom(p, zone);
    if (pres(boitier_ecran()))
        ecran_vert(p);
    if (pres(autour(centre_voyant(), 11)))
        voyant_rouge(p);
    if (pres(boitier_unite().united(plaque_numero())))
        unite(p, zone);
    if (pres(boutons()))
        petits_boutons(p, e.bouton);
    if (pres(autour(verre_lentille().center(), rayon_collier())))
        lentille(p, e.lentille);
    if (pres(bornes_roue()))
        roue(p, e, zone);
    if (pres(cadre_logo().adjusted(0, 0, 0, 24)))
        logo(p);
    if (pres(zone_aeration().united(autour(centre_haut_parleur(), 34))))
        aeration(p);
    if (pres(fenetre_bandeau()))
        bandeau(p);
    drapeau(p, e.drapeau);
    vis_du_corps(p);
    p.restore();
}

} // namespace dalmor::art
