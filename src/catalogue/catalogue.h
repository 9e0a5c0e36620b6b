#pragma once
// The category files, the file list, the record display and launching.

#include "state/contexte.h"

namespace dalmor {

// A press on sector slot k (1..7) chose a category.
void choisir_categorie(Contexte& ctx, int k);
void charger_liste(Contexte& ctx);
void afficher_fiche(Contexte& ctx);

// The user changed the selected entry of List1 (pointer or arrow keys).
void List1_Click(Contexte& ctx, int index);
// A key pressed while List1 has the focus (after the window's own key handler).
void List1_KeyDown(Contexte& ctx, int code, int shift);
void List1_DblClick(Contexte& ctx);

void action_bouton_central(Contexte& ctx);
// Tick of Timer2.
void retablir_bouton(Contexte& ctx);

} // namespace dalmor
