/*
 * Holds the fixed table of the four action kinds of a record and finds a row by its type_action.
 */
#include "catalogue/actions.h"

#include <array>

namespace dalmor {

namespace {
using C = Controle;
// Only kind 1 shows its pressed picture before the sound and the launch; the other three show it
// after.
constexpr std::array<Action, 4> actions{{
    {.type_action = 1, .pictogramme = C::button_lancer, .enfoncee = C::bouton_lancer_on,
     .enfoncee_avant = true, .verbe = "Lancer"},
    {.type_action = 2, .pictogramme = C::button_Telecharger, .enfoncee = C::button_telecharger_on,
     .enfoncee_avant = false, .verbe = "Télécharger"},
    {.type_action = 3, .pictogramme = C::button_ouvrir, .enfoncee = C::bouton_ouvrir_on,
     .enfoncee_avant = false, .verbe = "Ouvrir"},
    {.type_action = 4, .pictogramme = C::button_installer, .enfoncee = C::button_installer_on,
     .enfoncee_avant = false, .verbe = "Installer"},
}};
} // namespace

std::span<const Action> table_actions() { return actions; }

const Action* action_du_type(int type_action)
{
    // A linear scan of four rows; the pointer returned points into this static table, so it never
    // dangles.
    for (const Action& a : actions)
        if (a.type_action == type_action)
            return &a;
    // Any value outside 1..4, such as 0 when no record could be read, gives null.
    return nullptr;
}

} // namespace dalmor
