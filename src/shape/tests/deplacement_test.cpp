// Which move a press that drags the window gets, from its button and the
// buttons held when the move is asked for.
#include "shape/deplacement.h"

#include <gtest/gtest.h>

namespace dalmor {
namespace {

struct Cas {
    const char* quoi;
    Bouton appui;
    BoutonsTenus tenus;
    Deplacement attendu;
};

TEST(ChoisirDeplacement, TheWindowManagerMovesOnlyForTheLeftButtonStillHeld)
{
    const Cas cas[] = {
        {"left held", Bouton::Gauche, Bouton::Gauche, Deplacement::Gestionnaire},
        {"left held with another", Bouton::Gauche, BoutonsTenus(Bouton::Gauche) | Bouton::Droit, Deplacement::Gestionnaire},
        {"right held", Bouton::Droit, Bouton::Droit, Deplacement::Suivi},
        {"middle held", Bouton::Milieu, Bouton::Milieu, Deplacement::Suivi},
        // the left button's release was kept by the window manager's last move
        {"right held, left thought held", Bouton::Droit, BoutonsTenus(Bouton::Gauche) | Bouton::Droit, Deplacement::Suivi},
        // let go over a message box, or a click quicker than its handling
        {"left let go", Bouton::Gauche, Bouton::Aucun, Deplacement::Aucun},
        {"right let go, left thought held", Bouton::Droit, Bouton::Gauche, Deplacement::Aucun},
        {"no press", Bouton::Aucun, Bouton::Gauche, Deplacement::Aucun},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(choisir_deplacement(c.appui, c.tenus), c.attendu) << c.quoi;
}

// Where the window system's move follows any button (Wayland), it serves them all.
TEST(ChoisirDeplacement, AMoveForAnyButtonServesThemAll)
{
    EXPECT_EQ(choisir_deplacement(Bouton::Droit, Bouton::Droit, true), Deplacement::Gestionnaire);
    EXPECT_EQ(choisir_deplacement(Bouton::Milieu, Bouton::Milieu, true), Deplacement::Gestionnaire);
    EXPECT_EQ(choisir_deplacement(Bouton::Droit, Bouton::Aucun, true), Deplacement::Aucun);
}

} // namespace
} // namespace dalmor
