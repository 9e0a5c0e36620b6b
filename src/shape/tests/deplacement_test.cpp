// Which move a press that drags the window gets, from its button and the
// buttons held when the move is asked for.
#include "shape/deplacement.h"

#include <gtest/gtest.h>

namespace dalmor {
namespace {

struct Cas {
    const char* quoi;
    Qt::MouseButton appui;
    Qt::MouseButtons tenus;
    Deplacement attendu;
};

TEST(ChoisirDeplacement, TheWindowManagerMovesOnlyForTheLeftButtonStillHeld)
{
    const Cas cas[] = {
        {"left held", Qt::LeftButton, Qt::LeftButton, Deplacement::Gestionnaire},
        {"left held with another", Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Deplacement::Gestionnaire},
        {"right held", Qt::RightButton, Qt::RightButton, Deplacement::Suivi},
        {"middle held", Qt::MiddleButton, Qt::MiddleButton, Deplacement::Suivi},
        // the left button's release was kept by the window manager's last move
        {"right held, left thought held", Qt::RightButton, Qt::LeftButton | Qt::RightButton, Deplacement::Suivi},
        // let go over a message box, or a click quicker than its handling
        {"left let go", Qt::LeftButton, Qt::NoButton, Deplacement::Aucun},
        {"right let go, left thought held", Qt::RightButton, Qt::LeftButton, Deplacement::Aucun},
        {"no press", Qt::NoButton, Qt::LeftButton, Deplacement::Aucun},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(choisir_deplacement(c.appui, c.tenus), c.attendu) << c.quoi;
}

// Where the window system's move follows any button (Wayland), it serves them all.
TEST(ChoisirDeplacement, AMoveForAnyButtonServesThemAll)
{
    EXPECT_EQ(choisir_deplacement(Qt::RightButton, Qt::RightButton, true), Deplacement::Gestionnaire);
    EXPECT_EQ(choisir_deplacement(Qt::MiddleButton, Qt::MiddleButton, true), Deplacement::Gestionnaire);
    EXPECT_EQ(choisir_deplacement(Qt::RightButton, Qt::NoButton, true), Deplacement::Aucun);
}

} // namespace
} // namespace dalmor
