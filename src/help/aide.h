#pragma once
// Hover feedback and the help mode.

#include "contexte.h"
#include "entrees_aide.h"

#include <QString>

namespace dalmor {

enum class SourceAide { BoutonAide, F1, Echap };

// Pointer move at X, Y in twips over the window's own surface.
void survol_fenetre(Contexte& ctx, float X, float Y);

// Writes a help entry into the six labels; labels the entry leaves unchanged
// are not touched. The home entry empties List1 first and ends its
// description with the exit hint `indication`, which other entries ignore.
void afficher_aide(Contexte& ctx, EntreeAide entree, const QString& indication = {});

// Help button or F1 (Esc never enters help mode).
void entrer_aide(Contexte& ctx, SourceAide source);
void sortir_aide(Contexte& ctx, SourceAide source);

void button_aide_Click(Contexte& ctx);
// The F1 and Esc tests of the window's key handler (after its Alt+F4 test).
void aide_touche_fenetre(Contexte& ctx, int code, int shift);
// Pointer move over one of the elements with their own help entry:
// button_aide, Label_categorie, label_numero, List1, Picture9, zone_texte.
void survol_element(Contexte& ctx, Controle element);

// Pointer shapes of the window surface in and after help mode.
inline constexpr int pointeur_aide = 14;
inline constexpr int pointeur_apres_aide = 4;

} // namespace dalmor
