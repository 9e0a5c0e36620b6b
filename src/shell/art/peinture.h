#pragma once
// The painted machine as one drawing, in window pixels, with whichever part is
// lit or pressed. The skin is this drawing with nothing lit; each picture is
// the same drawing with its part lit, cut out at the picture's place, so a
// picture shown over the skin looks like that part of the skin lighting up.

#include "state/controles.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>

namespace dalmor::art {

enum class Bouton { Aucun, Minimiser, Aide, Quitter };
enum class Pictogramme { Aucun, Lancer, Ouvrir, Installer, Telecharger };
enum class Drapeau { Aucun, RoyaumeUni, France };

struct Eclairage {
    int secteur = 0;                 // wheel slot 1..7 lit, 0 for none
    Bouton bouton = Bouton::Aucun;   // small round button lit
    bool lentille = false;           // explorer lens lit and pressed
    bool centre_enfonce = false;     // centre button pressed
    Pictogramme pictogramme = Pictogramme::Aucun;
    Drapeau drapeau = Drapeau::Aucun;
};

// Paints what of the machine meets `zone` (window pixels) with the painter in
// window pixels.
void peindre_machine(QPainter& p, const Eclairage& e, const QRectF& zone);

// The window's shape as a path: the outer outline minus the two holes. It
// covers the same pixels as the window region (each pixel counted by its
// centre).
const QPainterPath& chemin_fenetre();

// Where a control's picture lies on the skin, in window pixels: the control's
// place rounded to whole pixels as the window lays it out, at the picture's size.
QRect place_image(Controle c);

// The banner strip as the machine was drawn round it: at its place, at its
// design size of 466 2/3 x 55 1/3 pixels, where its widget is 467 x 55. Its
// window on the skin, the screw above it and its focus mark keep to it, so
// that the painted machine stays as it was drawn.
QRectF bande_dessinee();

// What a control's picture shows, or nothing for controls without a picture.
std::optional<Eclairage> eclairage_image(Controle c);

// The magazine's logo mark (the window icon) filling the box.
void peindre_marque(QPainter& p, const QRectF& boite);

// Lettering of the wheel's sectors by slot (1..7).
const char* lettrage_secteur(int slot);

} // namespace dalmor::art
