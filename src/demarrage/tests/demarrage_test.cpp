// Start-up: the configuration, the checks that end the program, the screen
// warning and the order of what is seen and heard.

#include "state/testing/monde.h"
#include "demarrage/demarrage.h"
#include "demarrage/disposition.h"

#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "state/place.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dalmor {
namespace {

using test::ArbreTemporaire;
using test::cp1252;
using Lignes = std::vector<std::string>;

// The configuration most tests start from: issue 60, a 5-second period, the exact credit line, and
// one banner URL, encoded by cp1252.
const std::string ini_demo = cp1252((
    "[Numéro en cours]\r\nnumero=60\r\n"
    "[cyclage en secondes]\r\nduree=5\r\n"
    "[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu\r\n"
    "[URL des bannières]\r\n1=https://www.example.org/\r\n"));

struct Demarrage : ::testing::Test, test::Monde {
    ArbreTemporaire arbre;

    Demarrage() : Monde(test::Journal::commun)
    {
        plateforme.programme = arbre.racine();
        // A 1024x768-pixel screen given in twips, at 15 twips per pixel.
        plateforme.ecran = TailleReelle{1024 * 15.0, 768 * 15.0};
    }
    void ini(const std::string& contenu) { arbre.ecrire("zelvo/interface/interface.ini", contenu); }
    // Default Nombres, so "." is the decimal separator.
    bool demarrer() { return Form_Load(ctx, Nombres{}); }
};

TEST_F(Demarrage, DemoConfigurationStartsInOrder)
{
    ini(ini_demo);
    arbre.ecrire("zelvo/interface/pub/a.gif", "GIF89a");
    ASSERT_TRUE(demarrer());

    const std::string son = arbre.racine() + "\\zelvo\\interface\\sons\\sortiea.wav";
    const std::string banniere = arbre.racine() + "\\zelvo\\interface\\pub\\a.gif";
    // The order of what is seen and heard: the layout at 15, the wait pointer, the start sound,
    // the window, the default pointer, then the first banner.
    EXPECT_EQ(plateforme.journal, Lignes({"vue disposer 15", "vue pointeur 11", "son " + son, "vue montrer",
                                          "vue pointeur 0", "vue banniere " + banniere}));
    EXPECT_TRUE(vue.forme_appliquee);
    EXPECT_EQ(vue.legende(Controle::label_numero), "60");
    // duree=5 gives 5000 ms.
    EXPECT_EQ(vue.minuterie_intervalle(Minuterie::Timer1), 5000);
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer1));
    EXPECT_EQ(etat.secteur_touche, 8);
    EXPECT_EQ(etat.chemin_ini, arbre.racine() + "\\zelvo\\interface\\interface.ini");
    EXPECT_EQ(regions.nb_secteurs, 7);
    EXPECT_TRUE(regions.region_fenetre.has_value());
    EXPECT_EQ(etat.index_pub, 2);
    EXPECT_FALSE(etat.categorie_en_cours.has_value());
    EXPECT_EQ(etat.mode_aide, 0);
    EXPECT_EQ(etat.type_action, 0);
}

struct Fin {
    friend void PrintTo(const Fin& f, std::ostream* os) { *os << f.cas; }
    const char* cas;
    // When this is empty, no ini file is written, so the credit check finds nothing.
    std::string ini; // empty: no file at all
    bool autre_instance;
    std::string message;
};

class DemarrageInterrompu : public Demarrage, public ::testing::WithParamInterface<Fin> {};

TEST_P(DemarrageInterrompu, EndsBeforeAnyWindowOrSound)
{
    const Fin& f = GetParam();
    if (!f.ini.empty())
        ini(f.ini);
    plateforme.autre_instance = f.autre_instance;
    EXPECT_FALSE(demarrer());
    // A failed start journals only the layout, the pointer going to wait and back, its one message
    // and "fin": no sound and no window.
    EXPECT_EQ(plateforme.journal, Lignes({"vue disposer 15", "vue pointeur 11", "vue pointeur 0", f.message, "fin"}));
    EXPECT_FALSE(vue.fenetre_visible);
    EXPECT_FALSE(vue.minuterie_active(Minuterie::Timer1));
}

// A message line reads as the icon, then the title, then the text; the credit message has an empty
// title.
const std::string credit = "message erreur |  | Le fichier interface.ini du CD Zelvo est absent ou a été modifié.";
const std::string instance = "message avertissement | L'interface est déjà lancée | Le CD Zelvo a déjà été lancé";

INSTANTIATE_TEST_SUITE_P(
    Cas, DemarrageInterrompu,
    ::testing::Values(
        Fin{"no_file", {}, false, credit},
        Fin{"no_section", cp1252("[Numéro en cours]\r\nnumero=60\r\n"), false, credit},
        Fin{"changed_credit",
            cp1252("[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu et moi\r\n"), false,
            credit},
        // Read whole: a credit line longer than the 49-character buffer still counts.
        Fin{"credit_cut_would_match",
            cp1252("[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu" + std::string(40, 'x') + "\r\n"),
            false, credit},
        Fin{"other_instance", ini_demo, true, instance}),
    [](const auto& info) { return std::string(info.param.cas); });

TEST_F(Demarrage, KeyNamesIgnoreCaseAndAccentsCase)
{
    // Section and key names match in a different case, including the accented É, and spaces around
    // the key and value are dropped. With no period key, Timer1 keeps 10000.
    ini(cp1252(("[NUMÉRO EN COURS]\r\nNUMERO = 61 \r\n[auteurs]\r\ncopyright=Interface CD Zelvo - Orim et Sabu\r\n")));
    ASSERT_TRUE(demarrer());
    EXPECT_EQ(vue.legende(Controle::label_numero), "61");
    EXPECT_EQ(vue.minuterie_intervalle(Minuterie::Timer1), 10000);
}

TEST_F(Demarrage, MissingNumberLeavesTheDisplayBlank)
{
    ini(cp1252(("[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu\r\n")));
    ASSERT_TRUE(demarrer());
    EXPECT_EQ(vue.legende(Controle::label_numero), "");
}

struct Ecran {
    friend void PrintTo(const Ecran& e, std::ostream* os) { *os << e.largeur << "x" << e.hauteur; }
    int largeur, hauteur;
    bool avertissement;
};

class DemarrageEcran : public Demarrage, public ::testing::WithParamInterface<Ecran> {};

TEST_P(DemarrageEcran, WarnsBelow800x600ThenGoesOn)
{
    const Ecran& e = GetParam();
    ini(ini_demo);
    plateforme.tpp = 12;
    // The screen is given in twips at 12 per pixel, so dividing by tpp gives back exactly
    // e.largeur and e.hauteur.
    plateforme.ecran = TailleReelle{e.largeur * 12.0, e.hauteur * 12.0};
    ASSERT_TRUE(demarrer());
    const Lignes boites = plateforme.lignes("message");
    if (e.avertissement)
        EXPECT_EQ(boites, Lignes({"message erreur | Erreur ! | Zelvo est prévu pour une résolution "
                                  "minimum de 800x600 pixels sous Windows"}));
    else
        EXPECT_TRUE(boites.empty());
    EXPECT_TRUE(vue.fenetre_visible);
    // The layout step comes first and uses the platform's 12.
    EXPECT_EQ(vue.journal.front(), "disposer 12");
}

INSTANTIATE_TEST_SUITE_P(Tailles, DemarrageEcran,
                         ::testing::Values(Ecran{640, 480, true}, Ecran{1024, 576, true}, Ecran{800, 600, false},
                                           Ecran{799, 600, true}, Ecran{1920, 1080, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.largeur) + "x" + std::to_string(info.param.hauteur);
                         });

struct Duree {
    const char* texte;
    const char* locale;
    std::optional<int> ms;
};

TEST(IntervalleBannieres, ConvertsByTheLocaleWithinTheTimersRange)
{
    // Covers each locale rule, the 65535 ms bound, rounding of halves, the refused notations, and
    // trimming.
    const Duree cas[] = {
        {"5", ".", 5000},       {"abc", ".", {}},         {"", ".", {}},           {"70", ".", {}},
        {"0", ".", 0},          {"2,5", ",", 2500},       {"2.5", ".", 2500},      {"2,5", ".", {}},
        {"2.5", ",", {}},       {"2,5", "\xd9\xab", {}},  {"2\xd9\xab" "5", "\xd9\xab", 2500},
        {"65.535", ".", 65535}, {"65.536", ".", {}},      {"65.5345", ".", 65534}, {"-1", ".", {}},
        {"0.0005", ".", 0},     {"0.0015", ".", 2},       {"1e400", ".", {}},      {" 3 ", ".", 3000},
        {"inf", ".", {}},       {"nan", ".", {}},         {"+4", ".", 4000},       {"0x10", ".", {}},
    };
    for (const Duree& d : cas)
        EXPECT_EQ(intervalle_bannieres(d.texte, Nombres{d.locale}), d.ms)
            << d.texte << " in " << d.locale;
}

TEST_F(Demarrage, InvalidPeriodKeepsTheDesignInterval)
{
    ini(cp1252(("[cyclage en secondes]\r\nduree=70\r\n[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu\r\n")));
    ASSERT_TRUE(demarrer());
    EXPECT_EQ(vue.minuterie_intervalle(Minuterie::Timer1), 10000);
}

// Where the controls lie: edges rounded within the container, the
// container's place added; the same on a screen of any density.
TEST(Place, ChildrenLieAtTheirContainersPlacePlusTheirOwn)
{
    using C = Controle;
    const struct {
        Controle controle;
        Rectangle place;
    } cas[] = {
        // 7000 x 830 twips: 466 2/3 x 55 1/3 pixels, rounded on both edges
        {C::Picture8, {9, 524, 467, 55}},
        // 24 twips into the strip is 1.6 pixels: 2
        {C::Picture9, {11, 526, 488, 52}},
        {C::Gif89a1, {6, 522, 473, 53}},
        // 9490 twips is 632 2/3 pixels: 633
        {C::button_minimize, {633, 93, 25, 27}},
        {C::label_nomdusoft, {176, 85, 192, 20}},
        {C::label_descriptif, {183, 144, 180, 165}},
        {C::List1, {493, 112, 125, 134}},
    };
    // Every density, including 0, negative and NaN, gives the same pixel rectangles.
    for (double tpp : {15.0, 12.0, 10.0, 7.5, 0.0, -15.0, std::nan("")})
        for (const auto& c : cas) {
            const Rectangle r = place_controle(c.controle, tpp);
            EXPECT_EQ(r, c.place) << definition(c.controle).nom << " at " << tpp << ": " << r.x << ',' << r.y
                                  << ' ' << r.largeur << 'x' << r.hauteur;
        }
    // The geometry a front-end gives a child's window is its place in the container.
    for (const DefinitionControle& d : table_controles()) {
        const Rectangle place = place_controle(d.id, 12.0);
        Rectangle attendue = place;
        if (d.conteneur) {
            attendue.x -= place_controle(*d.conteneur, 12.0).x;
            attendue.y -= place_controle(*d.conteneur, 12.0).y;
        }
        EXPECT_EQ(geometrie_controle(d.id, 12.0), attendue) << d.nom;
    }
    // Text clear of what the panel cuts off: the description's right edge
    // lies 3 pixels past the panel's.
    EXPECT_EQ(debord_droit(definition(C::label_descriptif)), 3);
    // List1 ends within its container or lies on the window, so it overhangs by 0.
    EXPECT_EQ(debord_droit(definition(C::List1)), 0);
}

} // namespace
} // namespace dalmor
