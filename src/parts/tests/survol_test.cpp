// The pointer over the bare window and over the controls with a help entry
// of their own, in and out of help mode.

#include "help/tests/fixture_aide.h"
#include "parts/routeur.h"

#include <optional>

namespace dalmor::test {
namespace {

using C = Controle;

std::string q(const char* utf8) { return std::string(utf8); }

struct CasSurvol {
    const char* nom;
    double x, y; // design pixels, real
    bool quitter, minimiser;
    std::optional<bool> aide_hors_aide; // empty: the help picture keeps its state
    // In help mode (the help picture is then always lit):
    const char* titre; // nullptr: the title is left as it was
    const char* prix;  // nullptr: the price line is left as it was
    bool liste_videe;
    int secteur; // the one lit sector picture, 0 for none
};

void PrintTo(const CasSurvol& c, std::ostream* os) { *os << c.nom; }

constexpr const char* accueil = "Interface CD Zelvo";
constexpr const char* date_accueil = "septembre 2000";

const CasSurvol cas_survol[] = {
    {"quit right edge", 665, 170, true, false, {}, "Bouton quitter", nullptr, false, 0},
    {"past quit right edge", 666, 170, false, false, false, accueil, date_accueil, true, 0},
    {"quit left edge", 635, 170, true, false, {}, "Bouton quitter", nullptr, false, 0},
    {"left of quit", 634, 170, false, false, false, accueil, date_accueil, true, 0},
    {"quit bottom edge", 650, 181, true, false, {}, "Bouton quitter", nullptr, false, 0},
    {"below quit", 650, 182, false, false, false, accueil, date_accueil, true, 0},
    // Real position 665.4: outside, though its integer pixel would be 665.
    {"quit right edge by a fraction", 665.4, 170, false, false, false, accueil, date_accueil, true, 0},
    {"quit inside by a fraction", 664.6, 170, true, false, {}, "Bouton quitter", nullptr, false, 0},
    {"help button", 645, 138, false, false, true, nullptr, nullptr, false, 0},
    {"help bottom right corner", 656, 149, false, false, true, nullptr, nullptr, false, 0},
    {"right of help", 660, 140, false, false, false, accueil, date_accueil, true, 0},
    {"minimise", 645, 105, false, true, false, "Bouton Minimiser", nullptr, false, 0},
    {"minimise top left corner", 635, 94, false, true, false, "Bouton Minimiser", nullptr, false, 0},
    {"right of minimise", 657, 105, false, false, false, accueil, date_accueil, true, 0},
    {"explorer lens", 729, 249, false, false, false, "Bouton Explorateur", date_accueil, true, 0},
    {"centre button", 592, 426, false, false, false, "Bouton d'exécution", date_accueil, true, 0},
    {"MAG sector spur", 570, 530, false, false, false, "Rubrique magazine", date_accueil, true, 1},
    {"WEB sector", 592, 342, false, false, false, "Internet", date_accueil, true, 5},
    {"CREA sector", 670, 410, false, false, false, "Creation", date_accueil, true, 7},
    {"bare skin", 300, 300, false, false, false, accueil, date_accueil, true, 0},
};

class Survol : public FenetreAide, public ::testing::WithParamInterface<CasSurvol> {
protected:
    void allumer_boutons(bool allumes)
    {
        for (C c : {C::button_quitter, C::button_minimize, C::button_aide})
            vue.montrer(c, allumes);
    }
};

TEST_P(Survol, OutsideHelpOnlyLightsTheButtons)
{
    const CasSurvol& c = GetParam();
    for (bool avant : {false, true}) {
        SCOPED_TRACE(avant ? "pictures lit before" : "pictures dark before");
        allumer_boutons(avant);
        vue.legende(C::label_nomdusoft, std::string("avant"));
        vue.liste = std::vector<std::string>{std::string("x")};
        vue.montrer(C::Picture3, true); // lit by an earlier press

        survoler(c.x, c.y);

        EXPECT_EQ(visible(C::button_quitter), c.quitter);
        EXPECT_EQ(visible(C::button_minimize), c.minimiser);
        EXPECT_EQ(visible(C::button_aide), c.aide_hors_aide.value_or(avant));
        EXPECT_EQ(texte(C::label_nomdusoft), std::string("avant"));
        EXPECT_EQ(vue.liste, std::vector<std::string>{std::string("x")});
        EXPECT_EQ(secteur_allume(), 3);
        EXPECT_EQ(etat.secteur_touche, 8);
        EXPECT_EQ(vue.journal, std::vector<std::string>()); // not even the pointer shape
    }
}

TEST_P(Survol, InHelpModeWritesTheEntryUnderThePointer)
{
    const CasSurvol& c = GetParam();
    entrer_aide(ctx, SourceAide::BoutonAide);
    allumer_boutons(false);
    vue.legende(C::label_nomdusoft, std::string("avant"));
    vue.legende(C::label_prix, std::string("prix avant"));
    vue.liste = std::vector<std::string>{std::string("x")};
    vue.montrer(C::Picture3, true);

    survoler(c.x, c.y);

    EXPECT_EQ(visible(C::button_quitter), c.quitter);
    EXPECT_EQ(visible(C::button_minimize), c.minimiser);
    EXPECT_TRUE(visible(C::button_aide));
    EXPECT_EQ(texte(C::label_nomdusoft), c.titre ? q(c.titre) : std::string("avant"));
    EXPECT_EQ(texte(C::label_prix), c.prix ? q(c.prix) : std::string("prix avant"));
    EXPECT_EQ(vue.liste.empty(), c.liste_videe);
    EXPECT_EQ(secteur_allume(), c.secteur);
    EXPECT_EQ(etat.secteur_touche, 8);
    EXPECT_EQ(etat.mode_aide, 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, Survol, ::testing::ValuesIn(cas_survol),
                         [](const auto& info) {
                             std::string n = info.param.nom;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// The same pass on a denser screen: twips per pixel come from the platform at
// every event, for both kinds of test.
TEST_F(FenetreAide, UsesTheScreensTwipsPerPixel)
{
    plateforme.tpp = 12;
    survoler(665, 170);
    EXPECT_TRUE(visible(C::button_quitter));
    survoler(666, 170);
    EXPECT_FALSE(visible(C::button_quitter));

    entrer_aide(ctx, SourceAide::BoutonAide);
    survoler(729, 249);
    EXPECT_EQ(texte(C::label_nomdusoft), std::string("Bouton Explorateur"));
    survoler(592, 342);
    EXPECT_EQ(secteur_allume(), 5);
}

// Moving off the quit picture to the right keeps it lit up to x 665; jumping
// from the lit help picture into the quit box leaves both lit.
TEST_F(FenetreAide, QuitBoxReachesPastItsPictureAndLeavesHelpPictureAlone)
{
    survoler(645, 138);
    ASSERT_TRUE(visible(C::button_aide));
    survoler(650, 170);
    EXPECT_TRUE(visible(C::button_quitter));
    EXPECT_TRUE(visible(C::button_aide));
    for (int x : {657, 660, 665}) {
        survoler(x, 170);
        EXPECT_TRUE(visible(C::button_quitter)) << x;
    }
    survoler(666, 170);
    EXPECT_FALSE(visible(C::button_quitter));
    EXPECT_FALSE(visible(C::button_aide));
}

// Over a sector or the centre button the home entry is written first, then the
// element's: title and description are the element's, the price line is the
// home entry's date, the list is emptied. Over the quit and minimise boxes the
// price line keeps what the previous entry left.
TEST_F(FenetreAide, CombinedEntriesKeepTheHomeDate)
{
    entrer_aide(ctx, SourceAide::BoutonAide);
    survol_controle(ctx, C::Label_categorie);
    ASSERT_EQ(texte(C::label_prix), std::string("Orim/Sabu Septembre 2000"));
    vue.liste = std::vector<std::string>{std::string("x")};

    survoler(729, 249);
    EXPECT_EQ(texte(C::label_nomdusoft), std::string("Bouton Explorateur"));
    EXPECT_EQ(texte(C::label_auteur), std::string());
    EXPECT_EQ(texte(C::label_prix), std::string("septembre 2000"));
    EXPECT_EQ(texte(C::label_statut), std::string());
    EXPECT_EQ(texte(C::Label_categorie), std::string());
    EXPECT_TRUE(texte(C::label_descriptif).starts_with(std::string("Lance l'explorateur")));
    EXPECT_TRUE(vue.liste.empty());

    survoler(650, 170);
    EXPECT_EQ(texte(C::label_nomdusoft), std::string("Bouton quitter"));
    EXPECT_EQ(texte(C::label_prix), std::string("septembre 2000"));

    survol_controle(ctx, C::List1);
    survoler(645, 105); // straight from the list into the minimise box
    EXPECT_EQ(texte(C::label_nomdusoft), std::string("Bouton Minimiser"));
    EXPECT_EQ(texte(C::label_prix), std::string("Orim/Sabu Septembre 2000"));
    EXPECT_EQ(texte(C::label_auteur), std::string());
}

// Moving inside one area writes the same entry again at every event: a label
// changed in between is put back.
TEST_F(FenetreAide, EveryEventRewritesItsSettings)
{
    entrer_aide(ctx, SourceAide::BoutonAide);
    survoler(592, 342);
    vue.legende(C::label_nomdusoft, std::string("autre"));
    vue.montrer(C::Picture5, false);
    vue.montrer(C::button_aide, false);
    survoler(593, 342);
    EXPECT_EQ(texte(C::label_nomdusoft), std::string("Internet"));
    EXPECT_EQ(secteur_allume(), 5);
    EXPECT_TRUE(visible(C::button_aide));
}

// Leaving a sector in help mode: the first event over the bare skin hides all
// seven sector pictures.
TEST_F(FenetreAide, LeavingASectorInHelpModeDarkensIt)
{
    entrer_aide(ctx, SourceAide::BoutonAide);
    survoler(570, 530);
    ASSERT_EQ(secteur_allume(), 1);
    survoler(300, 300);
    EXPECT_EQ(secteur_allume(), 0);
}

// A sweep of the whole window in help mode: after every event the lookup is
// back to 8 and at most one sector picture is lit.
TEST_F(FenetreAide, SweepLeavesNoSectorTouchedAndOneSectorLitAtMost)
{
    entrer_aide(ctx, SourceAide::F1);
    int vus = 0;
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 800; x += 3) {
            survoler(x, y);
            ASSERT_EQ(etat.secteur_touche, 8) << x << "," << y;
            const int s = secteur_allume();
            ASSERT_GE(s, 0) << x << "," << y;
            if (s > 0)
                vus |= 1 << s;
        }
    }
    EXPECT_EQ(vus, 0b11111110); // each of the seven sectors was lit somewhere
}

struct CasElement {
    C controle;
    const char* titre;
};

// The elements with an entry of their own write it only in help mode; the
// help picture shows itself first.
TEST_F(FenetreAide, ElementHandlersOnlyInHelpMode)
{
    const CasElement cas[] = {
        {C::button_aide, "Bouton d'Aide"},
        {C::Label_categorie, "Affichage catégorie"},
        {C::label_numero, "Numéro en cours"},
        {C::List1, "Liste des fichiers"},
        {C::Picture9, "Bannière Partenaire"},
        {C::zone_texte, "Descriptif fichier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(definition(c.controle).nom);
        const auto visibles = vue.visibles;
        const auto legendes = vue.legendes;
        survol_controle(ctx, c.controle);
        EXPECT_EQ(vue.visibles, visibles);
        EXPECT_EQ(vue.legendes, legendes);
    }

    entrer_aide(ctx, SourceAide::BoutonAide);
    for (const auto& c : cas) {
        SCOPED_TRACE(definition(c.controle).nom);
        vue.montrer(C::button_aide, false);
        vue.liste = std::vector<std::string>{std::string("x")};
        vue.legende(C::label_prix, std::string("avant"));
        survol_controle(ctx, c.controle);
        EXPECT_EQ(texte(C::label_nomdusoft), q(c.titre));
        EXPECT_EQ(texte(C::label_auteur), std::string());
        EXPECT_EQ(texte(C::label_statut), std::string());
        EXPECT_EQ(texte(C::Label_categorie), std::string());
        EXPECT_EQ(texte(C::label_prix), c.controle == C::button_aide
                                            ? std::string("avant")
                                            : std::string("Orim/Sabu Septembre 2000"));
        EXPECT_EQ(visible(C::button_aide), c.controle == C::button_aide);
        EXPECT_EQ(vue.liste, std::vector<std::string>{std::string("x")});
    }
    EXPECT_EQ(texte(C::label_descriptif),
              q("A cet endroit s'affichent les informations relatives au programme sélectionné\n"
                " Nom complet, auteur, statut légal, prix, langue...."));

    // A control without an entry of its own writes nothing.
    const auto legendes = vue.legendes;
    survol_controle(ctx, C::label_prix);
    survol_controle(ctx, C::Picture1);
    EXPECT_EQ(vue.legendes, legendes);
}

// The pointer leaving the window from a lit button (straight off the edge, or
// from its picture with no event over the skin between) is a move over the
// bare skin: nothing stays lit behind it, and help mode shows its home entry.
TEST_F(FenetreAide, LeavingTheWindowIsAMoveOverTheBareSkin)
{
    for (const bool aide : {false, true}) {
        SCOPED_TRACE(aide ? "help mode" : "help off");
        if (aide)
            entrer_aide(ctx, SourceAide::F1);
        for (C c : {C::button_quitter, C::button_minimize, C::button_aide})
            vue.montrer(c, true);
        vue.montrer(C::Picture3, true); // a category's sector, lit by its press
        vue.legende(C::label_nomdusoft, std::string("avant"));

        pointeur_sorti(ctx);

        EXPECT_FALSE(visible(C::button_quitter));
        EXPECT_FALSE(visible(C::button_minimize));
        EXPECT_EQ(visible(C::button_aide), aide);
        EXPECT_EQ(texte(C::label_nomdusoft), aide ? q(accueil) : std::string("avant"));
        EXPECT_EQ(secteur_allume(), aide ? 0 : 3);
        EXPECT_EQ(etat.secteur_touche, 8);
    }
}

// Leaving with the help button while over it darkens it; the next pass over
// its box lights it again the ordinary way.
TEST_F(FenetreAide, HelpButtonRelightsAfterLeaving)
{
    survoler(645, 138);
    button_aide_Click(ctx);
    survol_controle(ctx, C::button_aide);
    EXPECT_EQ(texte(C::label_nomdusoft), q("Bouton d'Aide"));
    button_aide_Click(ctx);
    EXPECT_FALSE(visible(C::button_aide));
    EXPECT_FALSE(visible(C::zone_texte));
    survoler(645, 138);
    EXPECT_TRUE(visible(C::button_aide));
    EXPECT_EQ(texte(C::label_nomdusoft), std::string());
}

} // namespace
} // namespace dalmor::test
