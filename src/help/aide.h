#pragma once
// Hover feedback and the help mode.

#include "help/entrees_aide.h"
#include "state/contexte.h"

#include <optional>
#include <string>
#include <string_view>

namespace dalmor {

enum class SourceAide { BoutonAide, F1, Echap };

// Writes a help entry into the six labels; labels the entry leaves unchanged
// are not touched. The home entry empties List1 first and ends its
// description with the exit hint `indication`, which other entries ignore.
void afficher_aide(Contexte& ctx, EntreeAide entree, const std::string& indication = {});

// Help button or F1 (Esc never enters help mode).
void entrer_aide(Contexte& ctx, SourceAide source);
void sortir_aide(Contexte& ctx, SourceAide source);

void button_aide_Click(Contexte& ctx);
// The F1 and Esc tests of the window's key handler (after its Alt+F4 test).
void aide_touche_fenetre(Contexte& ctx, int code, int shift);
// Pointer move over an element with a help entry of its own: in help mode,
// shows `se_montrer` (the lit help picture shows itself) and writes the entry.
void survol_element(Contexte& ctx, EntreeAide entree, std::optional<Controle> se_montrer = std::nullopt);

// Text of a help table entry.
std::string texte_aide(std::string_view texte);
void cacher_secteurs(Contexte& ctx);

} // namespace dalmor
