#pragma once
// The partner banners: rotation and click-through.

#include "formats/bannieres.h"
#include "state/contexte.h"

#include <array>
#include <string>
#include <string_view>

namespace dalmor {

// The banner folder, "zelvo\interface\pub\" joined to the media root.
std::string dossier_bannieres(const Plateforme& plateforme);
// The listing pattern: the banner folder followed by *.*.
std::string motif_bannieres(const Plateforme& plateforme);

void lister_fichiers(Contexte& ctx, std::string_view motif);
void tri_rapide(std::array<std::string, 21>& tableau, int bas, int haut);
void afficher_banniere(Contexte& ctx);
// Last step of start-up: list, sort, show the first banner, enable Timer1.
void demarrer_rotation(Contexte& ctx);
void Timer1_Timer(Contexte& ctx);
// Click on the banner strip (Picture9).
void ouvrir_url_banniere(Contexte& ctx);
// What a click on the banner on show would open, as the configuration file
// gives it; empty when none is configured.
std::string cible_banniere_montree(const Contexte& ctx);

} // namespace dalmor
