// Entering and leaving help mode, its keys and the help texts.

#include "fixture_aide.h"
#include "parts/tests/catalogues_machine.h"
#include "state/sortie.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dalmor::test {
namespace {

using C = Controle;

std::string q(const char* utf8) { return std::string(utf8); }

// Line n (from 0) of a text.
std::string ligne(const std::string& texte, int n)
{
    std::size_t debut = 0;
    for (int i = 0; i < n && debut != std::string::npos; ++i)
        debut = texte.find('\n', debut) == std::string::npos ? std::string::npos : texte.find('\n', debut) + 1;
    if (debut == std::string::npos)
        return {};
    return texte.substr(debut, texte.find('\n', debut) - debut);
}

std::string texte_table(EntreeAide e, C label)
{
    for (size_t i = 0; i < labels_aide.size(); ++i) {
        if (labels_aide[i] != label)
            continue;
        const TexteAide& t = definition_aide(e).textes[i];
        return t ? std::string(t->data(), t->size())
                 : std::string("<inchangé>");
    }
    return {};
}

// A few entries against their published wording, character for character.
TEST(TexteAide, EntriesMatchTheirWording)
{
    using E = EntreeAide;
    EXPECT_EQ(texte_table(E::zone_bouton_central, C::label_nomdusoft), q("Bouton d'exécution"));
    EXPECT_EQ(texte_table(E::secteur_3, C::label_nomdusoft), q("Boîte à outils"));
    EXPECT_EQ(texte_table(E::secteur_1, C::label_descriptif),
              q("Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans le "
                "répertoire Zelvo Magazine\nOn y trouve notamment les fichiers et programmes en "
                "complément des articles \"pratiques\"..."));
    EXPECT_TRUE(texte_table(E::secteur_3, C::label_descriptif).ends_with(q(" fameux \"bidules\"")));
    EXPECT_EQ(ligne(texte_table(E::zone_explorateur, C::label_descriptif), 1),
              q(" Si c'est le premier lancement, le programme s'installera et par la suite il se "
                "lancera directement"));
    EXPECT_EQ(texte_table(E::zone_texte, C::label_descriptif),
              q("A cet endroit s'affichent les informations relatives au programme sélectionné\n"
                " Nom complet, auteur, statut légal, prix, langue...."));
    EXPECT_EQ(texte_table(E::aide_accueil, C::label_prix), q("septembre 2000"));
    EXPECT_EQ(texte_table(E::aide_accueil, C::label_statut), q("Orim et Sabu"));
    EXPECT_EQ(texte_table(E::Picture9, C::label_prix), q("Orim/Sabu Septembre 2000"));
    EXPECT_EQ(texte_table(E::Picture9, C::label_statut), std::string());
    EXPECT_EQ(texte_table(E::secteur_5, C::label_prix), q("<inchangé>"));
}

// Line breaks are single line feeds, and no line ends with a blank.
TEST(TexteAide, NoCarriageReturnNoTrailingBlank)
{
    for (const auto& d : table_aide()) {
        for (const TexteAide& t : d.textes) {
            if (!t)
                continue;
            const std::string s(t->data(), t->size());
            EXPECT_EQ(s.find('\r'), std::string::npos) << d.nom;
            for (std::size_t debut = 0, fin; debut <= s.size(); debut = fin + 1) {
                fin = std::min(s.find('\n', debut), s.size());
                const std::string ligne = s.substr(debut, fin - debut);
                EXPECT_FALSE(ligne.ends_with(' ')) << d.nom << ": " << ligne;
            }
        }
    }
}

TEST_F(FenetreAide, EnteringShowsThePanelAndTheHomeEntry)
{
    etat.categorie_en_cours = 2;
    etat.chemin_lancement = std::string("\\web\\x.exe");
    vue.liste = std::vector<std::string>{std::string("x")};
    vue.montrer(C::Picture5, true);
    vue.montrer(C::List1, false);

    button_aide_Click(ctx);

    EXPECT_EQ(etat.mode_aide, 1);
    EXPECT_EQ(vue.forme_pointeur, 14);
    EXPECT_TRUE(visible(C::button_aide));
    EXPECT_TRUE(visible(C::zone_texte));
    EXPECT_TRUE(vue.liste.empty());
    EXPECT_EQ(secteur_allume(), 0);
    EXPECT_EQ(texte(C::label_nomdusoft), q("Interface CD Zelvo"));
    EXPECT_EQ(texte(C::label_auteur), q("Aide en ligne"));
    EXPECT_EQ(texte(C::label_prix), q("septembre 2000"));
    EXPECT_EQ(texte(C::label_statut), q("Orim et Sabu"));
    EXPECT_EQ(texte(C::Label_categorie), std::string());
    EXPECT_EQ(texte(C::label_descriptif),
              q("Pour obtenir une aide rapide sur l'interface déplacez simplement le pointeur "
                "de la souris sur les différents éléments\n\nEsc pour sortir"));
    // Nothing else changes.
    EXPECT_FALSE(visible(C::List1));
    EXPECT_EQ(etat.categorie_en_cours, 2);
    EXPECT_EQ(etat.chemin_lancement, std::string("\\web\\x.exe"));
}

// The exit hint: with angle brackets after F1, without after the help button,
// and without whenever the pointer pass rewrites the home entry.
TEST_F(FenetreAide, ExitHintDependsOnTheWayIn)
{
    const std::string f1 = std::string("\n\n<Esc> pour sortir");
    const std::string bouton = std::string("\n\nEsc pour sortir");

    aide_touche_fenetre(ctx, touche_f1, 0);
    EXPECT_TRUE(texte(C::label_descriptif).ends_with(f1));
    survoler(300, 300);
    EXPECT_TRUE(texte(C::label_descriptif).ends_with(bouton));
    EXPECT_EQ(texte(C::label_descriptif).find('<'), std::string::npos);
    aide_touche_fenetre(ctx, touche_f1, 0);

    button_aide_Click(ctx);
    EXPECT_TRUE(texte(C::label_descriptif).ends_with(bouton));
    EXPECT_EQ(texte(C::label_descriptif).find('<'), std::string::npos);
}

// The three ways out share their steps but one: the help button hides the
// panel, which the current category's record then shows again.
struct CasSortie {
    const char* nom;
    std::function<void(Contexte&)> sortir;
    bool zone_texte_visible;
};

TEST_F(FenetreAide, ThreeWaysOut)
{
    const CasSortie cas[] = {
        {"help button", [](Contexte& c) { button_aide_Click(c); }, false},
        {"F1", [](Contexte& c) { aide_touche_fenetre(c, touche_f1, 0); }, true},
        {"Esc", [](Contexte& c) { aide_touche_fenetre(c, touche_echap, 0); }, true},
    };
    // Left with the pointer over VITAL (slot 2): only the current category's
    // sector is lit afterwards, none before the first choice.
    test::ArbreTemporaire arbre;
    test::ecrire_catalogues_machine(arbre);
    plateforme.programme = arbre.racine();
    const std::optional<int16_t> hardware = 3; // slot 6
    for (const std::optional<int16_t> categorie : {std::optional<int16_t>(), hardware})
        for (const auto& c : cas) {
            SCOPED_TRACE(c.nom);
            etat.categorie_en_cours = categorie;
            etat.index_fiche = 1; // the second entry was chosen before help mode
            entrer_aide(ctx, SourceAide::BoutonAide);
            survoler(504 + 8, 445); // VITAL sector
            ASSERT_EQ(secteur_allume(), 2);
            vue.liste = std::vector<std::string>{std::string("x")};
            vue.liste_choisie = -1;
            vue.journal.clear();

            c.sortir(ctx);

            EXPECT_EQ(etat.mode_aide, 0);
            EXPECT_EQ(vue.journal, std::vector<std::string>{std::string("pointeur 4")});
            EXPECT_FALSE(visible(C::button_aide));
            if (categorie) {
                // The window works again at once: the category's title, list
                // and record come back, as the lit sector says.
                EXPECT_EQ(vue.liste, (std::vector<std::string>{std::string("Programme 3"), std::string("Second 3")}));
                EXPECT_EQ(texte(C::Label_categorie), std::string("Hardware"));
                EXPECT_EQ(texte(C::label_nomdusoft), std::string("Second 3"));
                EXPECT_EQ(texte(C::label_descriptif), std::string("Texte"));
                EXPECT_EQ(etat.nom_fiche, std::string("Second 3"));
                // Each way out gives back the same: the record shows and its
                // entry is highlighted, the one the centre button launches.
                EXPECT_TRUE(visible(C::zone_texte));
                EXPECT_EQ(vue.liste_choisie, 1);
            } else {
                EXPECT_TRUE(vue.liste.empty());
                EXPECT_EQ(vue.liste_choisie, -1);
                for (C label : labels_aide)
                    EXPECT_EQ(texte(label), std::string()) << definition(label).nom;
            }
            if (!categorie) {
                EXPECT_EQ(visible(C::zone_texte), c.zone_texte_visible);
            }
            const int attendu = categorie ? 6 : 0;
            EXPECT_EQ(secteur_allume(), attendu);

            // Out of help mode the pass leaves the sector pictures alone.
            survoler(504 + 8, 445);
            EXPECT_EQ(secteur_allume(), attendu);
        }
}

TEST_F(FenetreAide, F1TwiceReturnsToOffWithAnEmptyPanel)
{
    vue.montrer(C::Picture6, true);
    vue.liste = std::vector<std::string>{std::string("x")};
    aide_touche_fenetre(ctx, touche_f1, 0);
    aide_touche_fenetre(ctx, touche_f1, 0);

    EXPECT_EQ(etat.mode_aide, 0);
    EXPECT_EQ(vue.journal, (std::vector<std::string>{std::string("pointeur 14"), std::string("pointeur 4")}));
    EXPECT_TRUE(visible(C::zone_texte));
    EXPECT_EQ(texte(C::label_nomdusoft), std::string());
    EXPECT_EQ(texte(C::label_descriptif), std::string());
    EXPECT_EQ(secteur_allume(), 0);
    EXPECT_TRUE(vue.liste.empty());
}

TEST_F(FenetreAide, EscWhileOffDoesNothing)
{
    vue.liste = std::vector<std::string>{std::string("x")};
    vue.montrer(C::Picture4, true);
    const auto visibles = vue.visibles;
    const auto legendes = vue.legendes;
    for (int shift : {0, bit_maj, bit_ctrl, bit_alt}) {
        aide_touche_fenetre(ctx, touche_echap, shift);
        EXPECT_EQ(etat.mode_aide, 0);
    }
    EXPECT_EQ(vue.visibles, visibles);
    EXPECT_EQ(vue.legendes, legendes);
    EXPECT_EQ(vue.liste, std::vector<std::string>{std::string("x")});
    EXPECT_EQ(vue.journal, std::vector<std::string>());
}

// F1 toggles and Esc leaves whatever the shift state; other keys do nothing.
TEST_F(FenetreAide, KeysIgnoreTheShiftState)
{
    for (int shift : {0, bit_maj, bit_ctrl, bit_alt, bit_maj | bit_ctrl | bit_alt}) {
        SCOPED_TRACE(shift);
        aide_touche_fenetre(ctx, touche_f1, shift);
        EXPECT_EQ(etat.mode_aide, 1);
        EXPECT_TRUE(texte(C::label_descriptif).ends_with(std::string("<Esc> pour sortir")));
        aide_touche_fenetre(ctx, touche_f1, shift);
        EXPECT_EQ(etat.mode_aide, 0);

        aide_touche_fenetre(ctx, touche_f1, 0);
        aide_touche_fenetre(ctx, touche_echap, shift);
        EXPECT_EQ(etat.mode_aide, 0);
    }
    for (int code : {touche_entree, touche_f4, 113, 65}) {
        aide_touche_fenetre(ctx, code, 0);
        EXPECT_EQ(etat.mode_aide, 0) << code;
    }
    aide_touche_fenetre(ctx, touche_f1, 0);
    aide_touche_fenetre(ctx, touche_f4, bit_alt); // Alt+F4 is the window's own test
    EXPECT_EQ(etat.mode_aide, 1);
}

} // namespace
} // namespace dalmor::test
