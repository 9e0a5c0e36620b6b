#pragma once
// The painted machine's parts, each painted where it lies (places.h), in the
// order peindre_machine lays them on one another.

#include "shell/art/peinture.h"

namespace dalmor::art {

// Brushed grey-blue metal over the whole outline, lit from the top left, and
// its edge.
void corps(QPainter& p, const QRectF& zone);
void bord_du_corps(QPainter& p);
// The two gears, on the left edge and below the wheel.
void engrenage_gauche(QPainter& p);
void engrenage_bas(QPainter& p);
// The raised name plate above the green screen.
void plaque_nom(QPainter& p, const QRectF& zone);
// The green screen in its housing, and the language window below it.
void ecran_vert(QPainter& p);
// The red lamp right of the green screen.
void voyant_rouge(QPainter& p);
// The display unit: the title strip, the list screen, the issue number's plate.
void unite(QPainter& p, const QRectF& zone);
// The three small round buttons beside the unit, one of them lit.
void petits_boutons(QPainter& p, Bouton allume);
// The explorer's lens in its collar, lit and pressed or not.
void lentille(QPainter& p, bool allumee);
// The wheel: its housing, the seven keys and the red button (roue.cpp).
void roue(QPainter& p, const Eclairage& e, const QRectF& zone);
// The magazine's logo, lower left.
void logo(QPainter& p);
// The black window of the partner banners.
void bandeau(QPainter& p);
// A flag in the language window.
void drapeau(QPainter& p, Drapeau d);
// The cooling slots, the maker's name and the speaker.
void aeration(QPainter& p);
// The screws holding the body together.
void vis_du_corps(QPainter& p);

} // namespace dalmor::art
