/*
 * Decides the keyboard focus over the machine's parts without touching a widget. A fixed cyclic
 * order drives Tab and Shift+Tab, focalisable filters that order, and help mode widens the filter
 * to every part with a help entry. Arrow keys on a sector step round the seven wheel slots.
 * touche_partie either runs activer on the focused part or names the part to focus next; the
 * caller keeps the current focus and applies that answer.
 */
#include "parts/focus.h"

#include "parts/routeur.h"
#include "state/touches.h"

#include <algorithm>
#include <array>

namespace dalmor {

namespace {

using P = Partie;

// Slots 4, 5, 6, 7, 1, 2, 3 are HOME, WEB, HARD, CREA, MAG, VITAL, TOOLS.
constexpr std::array<Partie, 17> ordre{
    P::secteur_4, P::secteur_5, P::secteur_6, P::secteur_7,  P::secteur_1, P::secteur_2,
    P::secteur_3, P::bouton_central, P::panneau, P::numero,  P::categorie, P::liste,
    P::minimiser, P::aide,      P::quitter,   P::explorateur, P::banniere,
};

} // namespace

std::span<const Partie> ordre_focus() { return ordre; }

bool focalisable(Partie p, bool aide)
{
    const DefinitionPartie& d = definition(p);
    return d.focalisable || (aide && d.entree.has_value());
}

Partie partie_suivante(Partie depuis, bool en_avant, bool aide)
{
    const int n = static_cast<int>(ordre.size());
    auto trouvee = std::find(ordre.begin(), ordre.end(), depuis);
    // A part missing from the order starts from the list's position, so the step lands on the
    // list's neighbour.
    if (trouvee == ordre.end())
        trouvee = std::find(ordre.begin(), ordre.end(), P::liste);
    int i = static_cast<int>(trouvee - ordre.begin());
    for (int pas = 0; pas < n; ++pas) {
        // Going back adds n - 1 rather than subtracting 1, which keeps the modulo non-negative:
        // with n = 17 and i = 0, the result is 16, the banner.
        i = (i + (en_avant ? 1 : n - 1)) % n;
        if (focalisable(ordre[static_cast<size_t>(i)], aide))
            return ordre[static_cast<size_t>(i)];
    }
    // Reached only when no part in the order is focusable; the focus then stays where it was.
    return depuis;
}

Partie secteur_voisin(Partie secteur, int sens)
{
    const DefinitionPartie& d = definition(secteur);
    if (d.zone != Zone::Secteur)
        return secteur;
    // Adding 6 is one step back modulo 7. Slot 7 forward gives (6 + 1) % 7 + 1 = 1, and slot 1
    // back gives (0 + 6) % 7 + 1 = 7.
    const int slot = (d.secteur - 1 + (sens >= 0 ? 1 : 6)) % 7 + 1;
    return partie_secteur(slot);
}

ReponseTouche touche_partie(Contexte& ctx, Partie focus, int code, int shift)
{
    // With Ctrl or Alt held, the key is returned untaken, so the caller is free to test it itself.
    if (shift & (bit_ctrl | bit_alt))
        return {};
    const DefinitionPartie& d = definition(focus);
    // Non-focusable parts and the list return an untaken response; the list answers its own keys.
    if (!d.focalisable || focus == Partie::liste)
        return {};
    if (code == touche_espace || code == touche_entree) {
        activer(ctx, focus);
        // Taken, with no new focus: the focus stays on the activated part.
        return {true, std::nullopt};
    }
    if (d.zone == Zone::Secteur
        && (code == touche_gauche || code == touche_droite || code == touche_haut || code == touche_bas))
        return {true, secteur_voisin(focus, code == touche_droite || code == touche_bas ? 1 : -1)};
    return {};
}

} // namespace dalmor
