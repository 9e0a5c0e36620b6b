// Quitting and minimising: sound order, help-mode gates, Alt+F4 and the
// release of the window's regions.

#include "state/testing/monde.h"
#include "state/sortie.h"

#include "platform/plateforme_enregistreuse.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>


namespace dalmor {
namespace {

const std::string sortiea = std::string("son /cd\\zelvo\\interface\\sons\\sortiea.wav");
const std::string sortieb = std::string("son /cd\\zelvo\\interface\\sons\\sortieb.wav");

// The list with one more line.
std::vector<std::string> plus(std::vector<std::string> liste, const std::string& ligne)
{
    liste.push_back(ligne);
    return liste;
}

const std::vector<std::string> toutes_les_regions{
    std::string("region_fenetre"), std::string("secteurs(1)"), std::string("secteurs(2)"),
    std::string("secteurs(3)"),    std::string("secteurs(4)"), std::string("secteurs(5)"),
    std::string("secteurs(6)"),    std::string("secteurs(7)"), std::string("zone_bouton_central"),
    std::string("zone_explorateur"),
};

class Sortie : public ::testing::Test, protected test::Monde {
protected:
    Sortie() : Monde(test::Journal::commun) {}

    void SetUp() override
    {
        // The window as start-up leaves it: shown, outline applied, hot areas built.
        vue.fenetre_visible = true;
        const Region r = Region::ellipse(0, 0, 10, 10);
        regions.region_fenetre = r;
        regions.zone_bouton_central = r;
        regions.zone_explorateur = r;
        regions.nb_secteurs = 7;
        for (size_t i = 1; i <= 7; ++i)
            regions.secteurs[i] = r;
    }
};

TEST_F(Sortie, ExitStepsPlayBothSoundsAroundHidingAndReleaseTheOutline)
{
    sortie_interface(ctx);
    EXPECT_EQ(plateforme.journal, (std::vector<std::string>{sortiea, std::string("vue cacher"), sortieb}));
    EXPECT_FALSE(vue.fenetre_visible);
    EXPECT_EQ(regions.liberees, std::vector<std::string>{std::string("region_fenetre")});
    EXPECT_FALSE(regions.region_fenetre.has_value());
    // The hot areas stay until the window unloads.
    EXPECT_TRUE(regions.zone_bouton_central.has_value());
}

TEST_F(Sortie, TheInstanceIsGivenUpOnceTheWindowHidesAndNotWhenMinimised)
{
    // A start while the exit cue plays opens a new interface.
    reduire_fenetre(ctx);
    EXPECT_FALSE(plateforme.instance_rendue.has_value());
    plateforme.journal.clear();
    sortie_interface(ctx);
    ASSERT_TRUE(plateforme.instance_rendue.has_value());
    EXPECT_EQ(std::vector<std::string>(plateforme.journal.begin(),
                                       plateforme.journal.begin() + std::ptrdiff_t(*plateforme.instance_rendue)),
              (std::vector<std::string>{sortiea, std::string("vue cacher")}));
}

TEST_F(Sortie, ExitStepsTwiceReleaseTheOutlineOnce)
{
    // Alt+F4 with the list focused: the window's key handler, then the list's.
    sortie_interface(ctx);
    sortie_interface(ctx);
    EXPECT_EQ(plateforme.lignes(std::string("son")), (std::vector<std::string>{sortiea, sortieb, sortiea, sortieb}));
    EXPECT_EQ(regions.liberees, std::vector<std::string>{std::string("region_fenetre")});
    EXPECT_FALSE(vue.fenetre_visible);
}

TEST_F(Sortie, QuitClickEndsTheProcessWithoutUnloading)
{
    button_quitter_Click(ctx);
    // The process ends once sortieb has been heard, within a bounded wait.
    EXPECT_EQ(plateforme.journal, (std::vector<std::string>{sortiea, std::string("vue cacher"), sortieb,
                                               std::string("attendre 2000"), std::string("fin")}));
    // Only the outline went; the hot areas are left to the end of the process.
    EXPECT_EQ(regions.liberees, std::vector<std::string>{std::string("region_fenetre")});
    EXPECT_FALSE(vue.fenetre_fermee);
}

TEST_F(Sortie, MinimiseClickHidesTheLitButtonMinimisesThenPlaysSortieb)
{
    ASSERT_TRUE(vue.est_visible(Controle::button_minimize)); // shown at design
    button_minimize_Click(ctx);
    EXPECT_EQ(plateforme.journal, (std::vector<std::string>{std::string("vue montrer button_minimize 0"),
                                               std::string("vue minimiser"), sortieb}));
    EXPECT_FALSE(vue.est_visible(Controle::button_minimize));
    EXPECT_TRUE(vue.fenetre_minimisee);
    EXPECT_TRUE(vue.fenetre_visible);
    EXPECT_TRUE(regions.liberees.empty());
}

TEST_F(Sortie, HelpModeIgnoresBothClicks)
{
    etat.mode_aide = 1;
    button_quitter_Click(ctx);
    button_minimize_Click(ctx);
    EXPECT_TRUE(plateforme.journal.empty()) << ::testing::PrintToString(plateforme.journal);
    EXPECT_TRUE(vue.fenetre_visible);
    EXPECT_FALSE(vue.fenetre_minimisee);
    EXPECT_TRUE(vue.est_visible(Controle::button_minimize));
    EXPECT_TRUE(regions.liberees.empty());
}

TEST_F(Sortie, OnlyHelpModeOneGatesTheClicks)
{
    etat.mode_aide = 2;
    button_minimize_Click(ctx);
    EXPECT_TRUE(vue.fenetre_minimisee);
}

struct CasTouche {
    const char* quoi;
    int code;
    int shift;
    bool quitte;
};

const CasTouche touches[] = {
    {"Alt+F4", touche_f4, bit_alt, true},
    {"Alt+Shift+F4", touche_f4, bit_alt | bit_maj, true},
    {"Ctrl+Alt+F4", touche_f4, bit_alt | bit_ctrl, true},
    {"Alt+Shift+Ctrl+F4", touche_f4, bit_alt | bit_maj | bit_ctrl, true},
    {"F4 alone", touche_f4, 0, false},
    {"Shift+F4", touche_f4, bit_maj, false},
    {"Ctrl+F4", touche_f4, bit_ctrl, false},
    {"Alt+F3", 114, bit_alt, false},
    {"Alt+F1", touche_f1, bit_alt, false},
    {"Alt+Esc", touche_echap, bit_alt, false},
};

TEST(AltF4, RunsTheExitStepsWhateverTheHelpMode)
{
    for (int aide : {0, 1}) {
        for (const CasTouche& t : touches) {
            Etat e;
            e.mode_aide = static_cast<int16_t>(aide);
            PlateformeEnregistreuse p;
            VueMemoire v;
            v.fenetre_visible = true;
            Regions r;
            r.region_fenetre = Region::ellipse(0, 0, 10, 10);
            Contexte c{e, v, p, r};

            EXPECT_EQ(alt_f4_fenetre(c, t.code, t.shift), t.quitte) << t.quoi << ", help mode " << aide;
            if (t.quitte) {
                EXPECT_EQ(p.journal, (std::vector<std::string>{sortiea, sortieb})) << t.quoi;
                EXPECT_FALSE(v.fenetre_visible) << t.quoi;
                EXPECT_EQ(r.liberees, std::vector<std::string>{std::string("region_fenetre")}) << t.quoi;
            } else {
                EXPECT_TRUE(p.journal.empty()) << t.quoi;
                EXPECT_TRUE(v.fenetre_visible) << t.quoi;
                EXPECT_TRUE(r.liberees.empty()) << t.quoi;
            }
            // The key handler neither ends the process nor closes the window: the
            // platform closes it afterwards, which unloads it.
            EXPECT_TRUE(p.lignes(std::string("fin")).empty()) << t.quoi;
            EXPECT_FALSE(v.fenetre_fermee) << t.quoi;
        }
    }
}

TEST_F(Sortie, UnloadReleasesEveryRegionOnceInOrderAndDoesNothingElse)
{
    Form_Unload(ctx);
    EXPECT_EQ(regions.liberees, toutes_les_regions);
    EXPECT_TRUE(plateforme.journal.empty());
    EXPECT_FALSE(regions.region_fenetre || regions.zone_bouton_central || regions.zone_explorateur);
    for (size_t i = 1; i <= 7; ++i)
        EXPECT_FALSE(regions.secteurs[i].has_value()) << i;

    Form_Unload(ctx); // a second unload has nothing left to release
    EXPECT_EQ(regions.liberees, toutes_les_regions);
}

TEST_F(Sortie, AltF4ThenUnloadReleasesTheOutlineOnlyOnce)
{
    alt_f4_fenetre(ctx, touche_f4, bit_alt); // the window's key handler
    sortie_interface(ctx);                   // the list's key handler, when it has the focus
    Form_Unload(ctx);                        // the platform closes the window
    EXPECT_EQ(regions.liberees, toutes_les_regions);
    EXPECT_EQ(plateforme.lignes(std::string("son")), (std::vector<std::string>{sortiea, sortieb, sortiea, sortieb}));
}

TEST_F(Sortie, ClosingTheWindowRunsTheExitStepsOnceThenLetsTheCuePlayOut)
{
    const std::string attendre = std::string("attendre 2000");
    const std::vector<std::string> sortie{sortiea, std::string("vue cacher"), sortieb};
    struct Cas {
        const char* quoi;
        bool touche_alt_f4; // the window's key handler saw Alt+F4 before the close
        std::vector<std::string> journal;
    };
    const Cas cas[] = {
        {"Alt+F4 seen by the window", true, plus(sortie, attendre)},
        // a window manager that keeps Alt+F4 for itself, or its close button
        {"closed by the window manager", false, plus(sortie, attendre)},
    };
    for (const Cas& c : cas) {
        SetUp();
        etat = Etat{};
        regions.liberees.clear();
        plateforme.journal.clear();
        if (c.touche_alt_f4)
            alt_f4_fenetre(ctx, touche_f4, bit_alt);
        fermeture_fenetre(ctx);
        EXPECT_EQ(plateforme.journal, c.journal) << c.quoi;
        EXPECT_EQ(regions.liberees, toutes_les_regions) << c.quoi;
        EXPECT_TRUE(plateforme.lignes(std::string("fin")).empty()) << c.quoi;
    }
}

// On Windows the key handlers always see Alt+F4 before the close: a close
// without it is the system's own request, which only unloads the window.
TEST_F(Sortie, WindowsSystemCloseUnloadsSilently)
{
    const std::vector<std::string> sortie{sortiea, std::string("vue cacher"), sortieb};
    const struct {
        const char* quoi;
        bool touche_alt_f4;
        std::vector<std::string> journal;
    } cas[] = {
        {"Alt+F4, then the close it brings", true, plus(sortie, "attendre 2000")},
        {"the task bar's Close", false, {}},
    };
    for (const auto& c : cas) {
        SetUp();
        etat = Etat{};
        regions.liberees.clear();
        plateforme.journal.clear();
        if (c.touche_alt_f4)
            alt_f4_fenetre(ctx, touche_f4, bit_alt);
        fermeture_par_le_systeme(ctx);
        EXPECT_EQ(plateforme.journal, c.journal) << c.quoi;
        EXPECT_EQ(regions.liberees, toutes_les_regions) << c.quoi;
    }
}

TEST_F(Sortie, ClosingInHelpModeStillQuitsWithTheCues)
{
    etat.mode_aide = 1;
    fermeture_fenetre(ctx);
    EXPECT_EQ(plateforme.lignes(std::string("son")), (std::vector<std::string>{sortiea, sortieb}));
    EXPECT_FALSE(vue.fenetre_visible);
}

TEST_F(Sortie, UnloadBeforeTheHotAreasExistReleasesOnlyTheOutline)
{
    Regions vides;
    vides.region_fenetre = Region::ellipse(0, 0, 10, 10);
    Contexte c{etat, vue, plateforme, vides};
    Form_Unload(c);
    EXPECT_EQ(vides.liberees, std::vector<std::string>{std::string("region_fenetre")});
}

} // namespace
} // namespace dalmor
