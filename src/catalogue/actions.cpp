#include "catalogue/actions.h"

#include <array>

namespace dalmor {

namespace {
using C = Controle;
constexpr std::array<Action, 4> actions{{
    {1, C::button_lancer, C::bouton_lancer_on, true, "Lancer"},
    {2, C::button_Telecharger, C::button_telecharger_on, false, "Télécharger"},
    {3, C::button_ouvrir, C::bouton_ouvrir_on, false, "Ouvrir"},
    {4, C::button_installer, C::button_installer_on, false, "Installer"},
}};
} // namespace

std::span<const Action> table_actions() { return actions; }

const Action* action_du_type(int type_action)
{
    for (const Action& a : actions)
        if (a.type_action == type_action)
            return &a;
    return nullptr;
}

} // namespace dalmor
