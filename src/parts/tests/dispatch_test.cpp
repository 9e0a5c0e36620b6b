// The press on the skin: what each press does, in which order, and whether it
// ends by dragging the window.

#include "state/testing/monde.h"
#include "parts/routeur.h"
#include "parts/tests/catalogues_machine.h"
#include "shape/explorateur.h"
#include "shape/zones.h"

#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "state/vue_memoire.h"

#include "platform/testing/impression.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace dalmor {
namespace {

// One sector of the wheel as the tests see it. slot is its place (1 to 7), pixel is a point the
// press hit test must assign to it, image is the picture lit once it is chosen, titre is the
// caption expected, and numero is the catalogue whose text_0N.txt fills the list. For example,
// slot 5 is catalogue 2, read from text_02.txt.
struct Categorie {
    int slot;
    Point pixel; // well inside the sector
    Controle image;
    const char* titre;
    int numero;   // catalogue number
};

// Kept in slot order, so categories[i] is slot i+1; PressionSecteur indexes it with Range(0, 7).
// Slot and catalogue number differ: slot 4 reads catalogue 0.
const Categorie categories[] = {
    {1, {560, 490}, Controle::Picture1, "Zelvo / Magazine", 6},
    {2, {520, 455}, Controle::Picture2, "Les Indispensables", 5},
    {3, {515, 403}, Controle::Picture3, "Outils", 4},
    {4, {543, 358}, Controle::Picture4, "Vie pratique", 0},
    {5, {593, 341}, Controle::Picture5, "Internet", 2},
    {6, {643, 362}, Controle::Picture6, "Hardware", 3},
    {7, {668, 407}, Controle::Picture7, "Création Multimédia", 1},
};

// Points in pixels of the skin; presser turns them into twips. peau_nue lies outside every hot
// area. eperon_mag is a point of the magazine sector away from the pixel of categories[0].
constexpr Point centre{592, 426};
constexpr Point lentille{729, 249};
constexpr Point peau_nue{120, 450};
constexpr Point eperon_mag{570, 530};

// Each test starts from a fresh Monde whose members (etat, plateforme, vue, regions, ctx) are used
// directly. The platform's journal records sounds, messages, launches and window calls in the
// order they happen.
class Pression : public ::testing::Test, protected test::Monde {
protected:
    Pression() : Monde(test::Journal::commun) {}
    test::ArbreTemporaire arbre;

    // The program root is the temporary tree, so sound paths and catalogue files resolve inside
    // it. The explorer path points into the tree, but nothing is written there unless
    // installer_explorateur is called, so by default the explorer is missing. secteur_touche
    // starts at 8, outside slots 1 to 7, and every test checks a press leaves it at 8. creer_zones
    // builds the hot areas that the press is tested against.
    void SetUp() override
    {
        plateforme.programme = arbre.racine();
        test::ecrire_catalogues_machine(arbre);
        ctx.reglages.explorateur = arbre.racine() + std::string("/opt/zelvo/explorateur/explorer");
        ctx.reglages.dossier_explorateur = arbre.racine() + std::string("/opt/zelvo/explorateur/");
        etat.secteur_touche = 8;
        creer_zones(ctx);
    }

    // Any file at the explorer's path counts as installed; a folder there does not, as
    // AFolderAtTheExplorersPlaceCountsAsMissing checks.
    void installer_explorateur() { arbre.ecrire(std::string("opt/zelvo/explorateur/explorer"), "#!/bin/sh\n"); }

    // plateforme.tpp is set to the same factor used here, so the router's conversion back to
    // pixels lands on the intended point. Running at both 15 and 12 checks that the hit tests
    // follow the factor. For example, the centre at 12 is pressed at 7104, 5112 twips.
    void presser(Point pixel, double tpp = 15.0)
    {
        plateforme.tpp = tpp;
        Form_MouseDown(ctx, static_cast<float>(pixel.x * tpp), static_cast<float>(pixel.y * tpp));
    }

    // The journal line for a sound: the root followed by the backslashed sounds folder, as the
    // router builds it.
    std::string son(const char* fichier) const
    {
        return std::string("son ") + arbre.racine() + std::string("\\zelvo\\interface\\sons\\")
               + std::string(fichier);
    }

    // The exact message line expected when the explorer is absent. With no answer queued, the
    // tests expect the installer to run.
    static std::string question()
    {
        return std::string("message stop | Installation de l'explorateur Zelvo | "
                              "L'explorateur de CD Zelvo\rn'est pas encore installé dans votre ordinateur\r"
                              "Voulez vous l'installer ? | oui-non");
    }
};

TEST_F(Pression, CentreButtonActsAndNeverMovesTheWindow)
{
    // The journal is cleared each round but the view is not, so deplacements must stay 0 across
    // both factors.
    for (double tpp : {15.0, 12.0}) {
        plateforme.journal.clear();
        presser(centre, tpp);
        EXPECT_EQ(plateforme.lignes(std::string("son")), std::vector<std::string>{son("tick2.wav")}) << tpp;
        EXPECT_TRUE(vue.est_visible(Controle::bouton_rouge_on));
        EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer2));
        EXPECT_EQ(vue.deplacements, 0);
        EXPECT_EQ(etat.secteur_touche, 8);
    }
}

TEST_F(Pression, CentreButtonLaunchesTheRecordOfTheChosenCategory)
{
    // Choosing slot 5 loads catalogue 2, whose first entry is a program at X:\prog\p2.exe; the
    // cleared journal then holds only the centre button's effects.
    presser(categories[4].pixel); // WEB: entry 0 of text_02.txt, a program to run
    ASSERT_EQ(vue.deplacements, 1);
    plateforme.journal.clear();
    presser(centre);
    const std::vector<std::string> lancements = plateforme.lignes(std::string("ouvrir"));
    ASSERT_EQ(lancements.size(), 1u);
    EXPECT_TRUE(test::contient(lancements[0], std::string("prog\\p2.exe"))) << lancements[0];
    EXPECT_TRUE(vue.est_visible(Controle::bouton_lancer_on));
    // Still 1: the sector press dragged the window, the centre press did not.
    EXPECT_EQ(vue.deplacements, 1);
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, InstalledExplorerIsStartedWithTheWindowMinimisedThenTheWindowMoves)
{
    installer_explorateur();
    presser(lentille);
    // The order matters: press sound, lit lens, minimise button hidden, window minimised, exit
    // sound, the launch with its folder, and the drag last.
    EXPECT_EQ(plateforme.journal,
              (std::vector<std::string>{son("tick2.wav"), std::string("vue montrer button_explore_on 1"),
                           std::string("vue montrer button_minimize 0"), std::string("vue minimiser"),
                           son("sortieb.wav"),
                           std::string("ouvrir ") + ctx.reglages.explorateur + std::string(" | ")
                               + ctx.reglages.dossier_explorateur,
                           std::string("vue deplacer")}));
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer3));
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, MissingExplorerAnsweredYesStartsTheInstallerOfTheCd)
{
    presser(lentille);
    // Five lines: sound, lit lens, question, installer launch from the CD root, drag. Unlike the
    // installed case, the window is not minimised.
    ASSERT_EQ(plateforme.journal.size(), 5u) << test::joindre(plateforme.journal);
    EXPECT_EQ(plateforme.journal[0], son("tick2.wav"));
    EXPECT_EQ(plateforme.journal[2], question());
    EXPECT_TRUE(plateforme.journal[3].starts_with(std::string("ouvrir ") + arbre.racine()
                                                 + std::string("\\zelvo\\explorateur\\setup.exe | ")))
        << plateforme.journal[3];
    EXPECT_EQ(plateforme.journal[4], std::string("vue deplacer"));
    EXPECT_FALSE(vue.fenetre_minimisee);
    EXPECT_TRUE(vue.est_visible(Controle::button_minimize));
    EXPECT_EQ(etat.secteur_touche, 8);
}

// Called directly, not through a press. With a root of "/", the separator before zelvo is still
// added, giving "/\".
TEST_F(Pression, InstallerPathFromADriveRootKeepsBothSeparators)
{
    plateforme.programme = std::string("/");
    lancer_explorateur(ctx);
    const std::vector<std::string> lancements = plateforme.lignes(std::string("ouvrir"));
    ASSERT_EQ(lancements.size(), 1u);
    EXPECT_TRUE(lancements[0].starts_with(std::string("ouvrir /\\zelvo\\explorateur\\setup.exe | ")))
        << lancements[0];
}

TEST_F(Pression, MissingExplorerAnsweredNoStartsNothingAndLeavesTheWindowInPlace)
{
    plateforme.reponses.push_back(Reponse::Non);
    presser(lentille);
    // After a no, the journal stops at the question and there is no drag.
    EXPECT_EQ(plateforme.journal,
              (std::vector<std::string>{son("tick2.wav"), std::string("vue montrer button_explore_on 1"), question()}));
    EXPECT_EQ(vue.deplacements, 0);
    EXPECT_EQ(etat.secteur_touche, 8);
    // The pressed lens still goes away with the next tick.
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer3));
    Timer3_Timer(ctx);
    EXPECT_FALSE(vue.est_visible(Controle::button_explore_on));
    EXPECT_FALSE(vue.minuterie_active(Minuterie::Timer3));
}

TEST_F(Pression, AFolderAtTheExplorersPlaceCountsAsMissing)
{
    arbre.dossier(std::string("opt/zelvo/explorateur/explorer"));
    plateforme.reponses.push_back(Reponse::Non);
    // The call returns true even though the answer is no and nothing is launched.
    EXPECT_TRUE(lancer_explorateur(ctx));
    EXPECT_EQ(plateforme.lignes(std::string("message")), std::vector<std::string>{question()});
    EXPECT_FALSE(vue.fenetre_minimisee);
}

// Parameters are an index into categories and a tpp factor: 7 × 2 = 14 cases.
class PressionSecteur : public Pression,
                        public ::testing::WithParamInterface<std::tuple<int, double>> {};

TEST_P(PressionSecteur, ChoosesTheCategoryThenMovesTheWindow)
{
    const Categorie& c = categories[std::get<0>(GetParam())];
    presser(c.pixel, std::get<1>(GetParam()));

    // Only the chosen slot's picture is lit; the other six stay hidden.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(vue.est_visible(image_secteur(k)), k == c.slot) << "picture of slot " << k;
    EXPECT_EQ(vue.legende(Controle::Label_categorie), std::string(c.titre));
    ASSERT_TRUE(etat.categorie_en_cours.has_value());
    EXPECT_EQ(*etat.categorie_en_cours, c.numero);
    EXPECT_EQ(vue.liste, (std::vector<std::string>{"Programme " + std::to_string(c.numero),
                                      "Second " + std::to_string(c.numero)}));
    // The tick of the choice comes first, the move last.
    const std::vector<std::string> sons = plateforme.lignes(std::string("son"));
    EXPECT_EQ(sons, std::vector<std::string>{son("tick.wav")});
    ASSERT_FALSE(plateforme.journal.empty());
    // test::indice gives a line's position in the journal, so this checks the tick precedes the
    // drag.
    EXPECT_LT(test::indice(plateforme.journal, son("tick.wav")), test::indice(plateforme.journal, "vue deplacer"));
    EXPECT_EQ(plateforme.journal.back(), std::string("vue deplacer"));
    EXPECT_EQ(vue.deplacements, 1);
    EXPECT_TRUE(plateforme.lignes(std::string("ouvrir")).empty());
    EXPECT_EQ(etat.secteur_touche, 8);
}

INSTANTIATE_TEST_SUITE_P(SeptSecteurs, PressionSecteur,
                         ::testing::Combine(::testing::Range(0, 7), ::testing::Values(15.0, 12.0)));

TEST_F(Pression, TheSpurOfTheMagazineSectorChoosesItAgainAndReloads)
{
    // A second press on the same sector reloads the list rather than appending, so it still holds
    // two entries. Each press also drags.
    presser(eperon_mag);
    presser(eperon_mag);
    EXPECT_EQ(plateforme.lignes(std::string("son")), (std::vector<std::string>{son("tick.wav"), son("tick.wav")}));
    EXPECT_EQ(vue.liste.size(), 2u);
    EXPECT_EQ(etat.categorie_en_cours, std::optional<int16_t>(6));
    EXPECT_EQ(vue.deplacements, 2);
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, BareSkinOnlyMovesTheWindow)
{
    for (double tpp : {15.0, 12.0}) {
        plateforme.journal.clear();
        presser(peau_nue, tpp);
        EXPECT_EQ(plateforme.journal, std::vector<std::string>{std::string("vue deplacer")}) << tpp;
        EXPECT_EQ(etat.secteur_touche, 8);
    }
    // Checked after both rounds: no press on bare skin chose a category.
    EXPECT_FALSE(etat.categorie_en_cours.has_value());
}

TEST_F(Pression, HelpModeTurnsEveryPressIntoAMove)
{
    installer_explorateur();
    etat.mode_aide = 1;
    // A copy taken before the presses, so that visibility and the active timers can be compared
    // afterwards.
    const VueMemoire avant = vue;
    // Five points covering the centre, the lens, a sector, the spur and bare skin; each gives
    // exactly one drag.
    for (Point p : {centre, lentille, categories[3].pixel, eperon_mag, peau_nue}) {
        plateforme.journal.clear();
        presser(p);
        EXPECT_EQ(plateforme.journal, std::vector<std::string>{std::string("vue deplacer")}) << p.x << "," << p.y;
        EXPECT_EQ(etat.secteur_touche, 8);
    }
    EXPECT_EQ(vue.deplacements, 5);
    EXPECT_EQ(vue.visibles, avant.visibles);
    EXPECT_EQ(vue.actives, avant.actives);
    EXPECT_FALSE(etat.categorie_en_cours.has_value());
}

TEST_F(Pression, OnlyHelpModeOneSuspendsTheActions)
{
    // Only help mode 1 blocks actions: here slot 1 still chooses catalogue 6.
    etat.mode_aide = 2; // not 1: actions go on
    presser(categories[0].pixel);
    EXPECT_EQ(etat.categorie_en_cours, std::optional<int16_t>(6));
}

TEST_F(Pression, MissingCatalogueFileStillEndsWithAMove)
{
    // With text_04.txt removed, the caption is still set and the window still drags, but the list
    // stays empty.
    std::filesystem::remove(arbre.racine() + "/zelvo/interface/txt/text_04.txt");
    presser(categories[2].pixel); // TOOLS
    EXPECT_EQ(vue.legende(Controle::Label_categorie), std::string("Outils"));
    EXPECT_TRUE(vue.liste.empty());
    EXPECT_EQ(vue.deplacements, 1);
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST_F(Pression, BeforeTheHotAreasExistEveryPressIsAMove)
{
    // Empty regions: every press, even on the centre button, falls through to the drag.
    regions = Regions{};
    presser(centre);
    presser(categories[0].pixel);
    EXPECT_EQ(plateforme.journal, (std::vector<std::string>{std::string("vue deplacer"), std::string("vue deplacer")}));
    EXPECT_EQ(etat.secteur_touche, 8);
}

TEST(Timer3, EachTickHidesThePressedLensAndStopsTheTimer)
{
    // A plain Monde in its design state. The second tick, on an already stopped timer, must change
    // nothing and journal nothing.
    test::Monde m; // design state: the pressed lens shown, Timer3 running
    auto& [etat, plateforme, vue, regions, ctx] = m;
    ASSERT_TRUE(vue.est_visible(Controle::button_explore_on));
    ASSERT_TRUE(vue.minuterie_active(Minuterie::Timer3));
    for (int tick = 0; tick < 2; ++tick) {
        Timer3_Timer(ctx);
        EXPECT_FALSE(vue.est_visible(Controle::button_explore_on));
        EXPECT_FALSE(vue.minuterie_active(Minuterie::Timer3));
    }
    EXPECT_TRUE(plateforme.journal.empty());
}

} // namespace
} // namespace dalmor
