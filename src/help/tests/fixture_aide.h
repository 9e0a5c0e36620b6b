#pragma once
// A window in memory with its hot areas built, for the hover and help tests.

#include "help/aide.h"
#include "state/testing/monde.h"
#include "parts/routeur.h"
#include "platform/plateforme_enregistreuse.h"
#include "shape/zones.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>

namespace dalmor::test {

class FenetreAide : public ::testing::Test, protected Monde {
protected:
    void SetUp() override
    {
        etat.secteur_touche = aucun_secteur; // as start-up leaves it
        creer_zones(ctx);
    }

    // Neither hover feedback nor the help transitions ever leave the process:
    // no sound, no shell, no message.
    void TearDown() override { EXPECT_EQ(plateforme.journal, std::vector<std::string>()); }

    // Pointer move over the bare window at a design pixel position.
    void survoler(double x, double y)
    {
        const auto tpp = static_cast<float>(plateforme.tpp);
        survol_fenetre(ctx, static_cast<float>(x) * tpp, static_cast<float>(y) * tpp);
    }

    bool visible(Controle c) const { return vue.est_visible(c); }
    std::string texte(Controle c) const { return vue.legende(c); }

    // Slot of the one lit sector picture, 0 for none, -1 for several.
    int secteur_allume() const
    {
        int lit = 0;
        for (int i = 1; i <= 7; ++i) {
            if (!visible(image_secteur(i)))
                continue;
            if (lit != 0)
                return -1;
            lit = i;
        }
        return lit;
    }
};

} // namespace dalmor::test
