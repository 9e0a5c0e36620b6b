#pragma once
// Where the painted machine's parts lie, in window pixels. Every place
// derives from the geometry tables. The parts are painted there, and a
// picture only paints the parts that meet it.

#include <QPointF>
#include <QRectF>

namespace dalmor::art {

// The square round a circle.
QRectF autour(QPointF c, qreal r);

QRectF verre_ecran();         // the green screen's glass
QRectF fenetre_drapeau();     // the language window below it
QRectF boitier_ecran();       // the screen's dark housing
QRectF cadre_plaque();        // the name plate on the top edge
QPointF centre_voyant();      // the red lamp
QRectF bande_titre();         // the category's title strip
QRectF ecran_liste();         // the list's screen
QRectF boitier_unite();       // the display unit round both
QRectF plaque_numero();       // the plate of the issue number
QRectF boutons();             // the three small round buttons
QRectF verre_lentille();      // the explorer's lens
qreal rayon_collier();        // the lens' collar
QRectF cadre_logo();          // the logo's mark and lettering
QRectF zone_aeration();       // the cooling slots
QPointF centre_haut_parleur(); // the speaker
QRectF fenetre_bandeau();     // the banners' black window
QRectF bornes_roue();         // the wheel and its keys

} // namespace dalmor::art
