/*
 * Paints the skin, each control's picture and the window icon into transparent, premultiplied
 * canvases at any device pixel ratio. A picture is the whole machine painted again under one
 * lighting state, taken from the images table. Only the picture's own place is kept: the painter
 * is shifted to that place's corner, and the place is passed on as the area to paint. The skin is
 * the machine with no part lit, and everything outside the window outline is cleared.
 */
#include "shell/art/art.h"

#include "shell/art/peinture.h"
#include "state/place.h"

#include <QPainter>
#include <array>
#include <cmath>

namespace dalmor {

using art::Bouton;
using art::Drapeau;
using art::Eclairage;
using art::Pictogramme;

namespace {

// What each picture shows: the skin with one part lit or pressed.
struct ImageDe {
    Controle controle;
    Eclairage eclairage;
};

// Maps each control that has a picture to the lighting that shows it. A control missing from this
// table has no picture. The table is built once, on the first call.
const std::array<ImageDe, 23>& images()
{
    using C = Controle;
    static const std::array<ImageDe, 23> table{{
        {C::zone_texte, Eclairage{}}, // the green screen itself
        {image_secteur(1), {.secteur = 1}},
        {image_secteur(2), {.secteur = 2}},
        {image_secteur(3), {.secteur = 3}},
        {image_secteur(4), {.secteur = 4}},
        {image_secteur(5), {.secteur = 5}},
        {image_secteur(6), {.secteur = 6}},
        {image_secteur(7), {.secteur = 7}},
        {C::button_minimize, {.bouton = Bouton::Minimiser}},
        {C::button_aide, {.bouton = Bouton::Aide}},
        {C::button_quitter, {.bouton = Bouton::Quitter}},
        {C::button_explore_on, {.lentille = true}},
        // The flag pictures carry each other's names: this one shows the
        // United Kingdom (its tool tip says the program is in English).
        {C::french_flag_picture, {.drapeau = Drapeau::RoyaumeUni}},
        {C::english_flag_picture, {.drapeau = Drapeau::France}},
        {C::button_lancer, {.pictogramme = Pictogramme::Lancer}},
        {C::button_ouvrir, {.pictogramme = Pictogramme::Ouvrir}},
        {C::button_installer, {.pictogramme = Pictogramme::Installer}},
        {C::button_Telecharger, {.pictogramme = Pictogramme::Telecharger}},
        {C::bouton_lancer_on, {.centre_enfonce = true, .pictogramme = Pictogramme::Lancer}},
        {C::bouton_ouvrir_on, {.centre_enfonce = true, .pictogramme = Pictogramme::Ouvrir}},
        {C::button_installer_on, {.centre_enfonce = true, .pictogramme = Pictogramme::Installer}},
        {C::button_telecharger_on, {.centre_enfonce = true, .pictogramme = Pictogramme::Telecharger}},
        {C::bouton_rouge_on, {.centre_enfonce = true, .pictogramme = Pictogramme::Aucun}},
    }};
    return table;
}

QImage toile(QSize logique, qreal dpr)
{
    // The size is rounded up to whole pixels, and the 1e-6 keeps float noise from adding one. For
    // example, 33 x 1.5 = 49.5 gives 50, while 800 x 1.25 stays 1000.
    QImage img(int(std::ceil(logique.width() * dpr - 1e-6)), int(std::ceil(logique.height() * dpr - 1e-6)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

void preparer(QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
}

} // namespace

namespace art {

// The corner comes from the control's place at the design density. The size comes from the control
// table's picture size, which need not match the size of the control itself.
QRect place_image(Controle c)
{
    const DefinitionControle& d = definition(c);
    const Rectangle r = place_controle(c, twips_par_pixel_design);
    return QRect(r.x, r.y, d.image_largeur, d.image_hauteur);
}

std::optional<Eclairage> eclairage_image(Controle c)
{
    // A linear search: the first entry for the control wins, and a control that is not found gives
    // no lighting.
    for (const ImageDe& i : images())
        if (i.controle == c)
            return i.eclairage;
    return std::nullopt;
}

} // namespace art

QImage peindre_peau(qreal dpr)
{
    // Written this way so that a NaN density falls back to 1 as well as zero or a negative one.
    if (!(dpr > 0))
        dpr = 1;
    QImage img = toile(QSize(800, 600), dpr);
    QPainter p(&img);
    preparer(p);
    art::peindre_machine(p, Eclairage{}, QRectF(0, 0, 800, 600));
    // Nothing outside the outline, nor in the gear's holes.
    QPainterPath dehors;
    dehors.setFillRule(Qt::OddEvenFill);
    // Under the odd-even rule, a rectangle 2 pixels larger than the skin, together with the
    // outline, fills only what lies outside the outline. Clear mode then makes those pixels
    // transparent, including the soft pixels at the border.
    dehors.addRect(QRectF(-2, -2, 804, 604));
    dehors.addPath(art::chemin_fenetre());
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(dehors, Qt::black);
    return img;
}

QImage peindre_image(Controle c, qreal dpr)
{
    const auto e = art::eclairage_image(c);
    if (!e)
        return {};
    if (!(dpr > 0))
        dpr = 1;
    const QRect place = art::place_image(c);
    QImage img = toile(place.size(), dpr);
    QPainter p(&img);
    preparer(p);
    // The shift lets the machine be drawn in window coordinates, while the canvas starts at the
    // picture's own corner.
    p.translate(-place.topLeft());
    art::peindre_machine(p, *e, QRectF(place));
    return img;
}

QImage peindre_icone()
{
    // The icon is always made at 32 x 32 real pixels, whatever the screen density.
    QImage img = toile(QSize(32, 32), 1.0);
    QPainter p(&img);
    preparer(p);
    art::peindre_marque(p, QRectF(0, 0, 32, 32));
    return img;
}

} // namespace dalmor
