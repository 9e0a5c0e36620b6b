#include "parts/focus.h"

#include "parts/routeur.h"
#include "state/touches.h"

namespace dalmor {

Partie partie_suivante(Partie depuis, bool en_avant)
{
    const auto parties = table_parties();
    const int n = static_cast<int>(parties.size());
    int i = static_cast<int>(depuis);
    for (int pas = 0; pas < n; ++pas) {
        i = (i + (en_avant ? 1 : n - 1)) % n;
        if (parties[static_cast<size_t>(i)].focalisable)
            return parties[static_cast<size_t>(i)].id;
    }
    return depuis;
}

Partie secteur_voisin(Partie secteur, int sens)
{
    const DefinitionPartie& d = definition(secteur);
    if (d.zone != Zone::Secteur)
        return secteur;
    const int slot = (d.secteur - 1 + (sens >= 0 ? 1 : 6)) % 7 + 1;
    return partie_secteur(slot);
}

ReponseTouche touche_partie(Contexte& ctx, Partie focus, int code, int shift)
{
    if (shift & (bit_ctrl | bit_alt))
        return {};
    const DefinitionPartie& d = definition(focus);
    if (!d.focalisable || focus == Partie::liste)
        return {};
    if (code == touche_espace || code == touche_entree) {
        activer(ctx, focus);
        return {true, std::nullopt};
    }
    if (d.zone == Zone::Secteur && (code == touche_gauche || code == touche_droite))
        return {true, secteur_voisin(focus, code == touche_droite ? 1 : -1)};
    return {};
}

} // namespace dalmor
