// The keys as the interface hears them: no window system here, so these run
// natively and under Wine alike, for both windows.

#include "entree/clavier.h"
#include "entree/minuteries.h"
#include "entree/testing/scenarios_clavier.h"

#include "state/testing/monde.h"
#include "state/touches.h"

#include <gtest/gtest.h>

namespace dalmor::entree {
namespace {

// Checks actions_touche case by case. The key code, the modifier bits, the focused part and the
// repeat flag decide which ActionsTouche flags are set, and each mismatch is reported under the
// case's description.
TEST(Touches, QuiEntendQuoi)
{
    struct Cas {
        const char* quoi;
        int code, shift;
        std::optional<Partie> focus;
        ActionsTouche attendu;
        bool repetee = false;
    };
    // Builds the expected flags in the order fenetre, liste, fermer, partie, cachee_a_la_liste,
    // leaving tabulation at its default.
    auto t = [](bool fenetre, bool liste, bool fermer, bool partie, bool cachee) {
        ActionsTouche a;
        a.fenetre = fenetre;
        a.liste = liste;
        a.fermer = fermer;
        a.partie = partie;
        a.cachee_a_la_liste = cachee;
        return a;
    };
    // Tab expects only tabulation true; Shift+Tab expects tabulation false with every other flag
    // at its default.
    ActionsTouche tab_avant;
    tab_avant.tabulation = true;
    ActionsTouche tab_arriere;
    tab_arriere.tabulation = false;
    // Cases without a final true are first presses (repetee false). Held keys split two ways.
    // Moves and Tab give the same flags as a fresh press. Enter and Alt+F4 keep only
    // cachee_a_la_liste, while Space and F1 get no flag at all.
    const Cas cas[] = {
        {"Tab from the list", touche_tab, 0, Partie::liste, tab_avant},
        {"Shift+Tab on a sector", touche_tab, bit_maj, Partie::secteur_3, tab_arriere},
        {"Alt+F4 in the list", touche_f4, bit_alt, Partie::liste, t(true, true, true, false, true)},
        {"Alt+Shift+F4 on a sector", touche_f4, bit_alt | bit_maj, Partie::secteur_1, t(true, false, true, false, false)},
        {"F4 alone in the list", touche_f4, 0, Partie::liste, t(true, true, false, false, false)},
        {"Enter in the list", touche_entree, 0, Partie::liste, t(true, true, false, false, true)},
        {"Down in the list", touche_bas, 0, Partie::liste, t(true, true, false, false, false)},
        {"Ctrl+Space in the list", touche_espace, bit_ctrl, Partie::liste, t(true, true, false, false, true)},
        {"F1 in the list", touche_f1, 0, Partie::liste, t(true, true, false, false, true)},
        {"Esc in the list", touche_echap, 0, Partie::liste, t(true, true, false, false, true)},
        {"Space on the centre button", touche_espace, 0, Partie::bouton_central, t(true, false, false, true, false)},
        {"Right on a sector", touche_droite, 0, Partie::secteur_5, t(true, false, false, true, false)},
        {"F1 with no part focused", touche_f1, 0, std::nullopt, t(true, false, false, false, false)},
        // Held down: moves repeat, the keys that launch, press, toggle or
        // close act once.
        {"Enter held in the list", touche_entree, 0, Partie::liste, t(false, false, false, false, true), true},
        {"Space held on the centre button", touche_espace, 0, Partie::bouton_central, {}, true},
        {"F1 held on a sector", touche_f1, 0, Partie::secteur_2, {}, true},
        {"Alt+F4 held in the list", touche_f4, bit_alt, Partie::liste, t(false, false, false, false, true), true},
        {"Down held in the list", touche_bas, 0, Partie::liste, t(true, true, false, false, false), true},
        {"Right held on a sector", touche_droite, 0, Partie::secteur_5, t(true, false, false, true, false), true},
        {"Tab held", touche_tab, 0, Partie::liste, tab_avant, true},
    };
    for (const Cas& c : cas) {
        const ActionsTouche a = actions_touche(c.code, c.shift, c.focus, c.repetee);
        EXPECT_EQ(a.fenetre, c.attendu.fenetre) << c.quoi;
        EXPECT_EQ(a.liste, c.attendu.liste) << c.quoi;
        EXPECT_EQ(a.fermer, c.attendu.fermer) << c.quoi;
        EXPECT_EQ(a.partie, c.attendu.partie) << c.quoi;
        EXPECT_EQ(a.tabulation, c.attendu.tabulation) << c.quoi;
        EXPECT_EQ(a.cachee_a_la_liste, c.attendu.cachee_a_la_liste) << c.quoi;
    }
}

// Virtual-key codes map to the interface's key codes: Shift, Alt and keypad 0 give 0, and a letter
// keeps its own code.
TEST(Touches, CodesEtModificateurs)
{
    EXPECT_EQ(code_touche(0x70), touche_f1);   // VK_F1
    EXPECT_EQ(code_touche(0x73), touche_f4);   // VK_F4
    EXPECT_EQ(code_touche(0x0D), touche_entree);
    // The two values differ only in 0x40000000, the message's previous-state bit, which
    // deja_enfoncee reads as a repeat.
    EXPECT_FALSE(deja_enfoncee(0x001C0001));  // a first press
    EXPECT_TRUE(deja_enfoncee(0x401C0001));   // the keyboard's repeat
    EXPECT_EQ(code_touche(0x28), touche_bas);
    EXPECT_EQ(code_touche('Q'), 'Q');
    EXPECT_EQ(code_touche(0x10), 0); // Shift alone
    EXPECT_EQ(code_touche(0x12), 0); // Alt alone
    EXPECT_EQ(code_touche(0x60), 0); // keypad 0
    // The arguments are read as shift, ctrl, alt, so (true, false, true) gives bit_maj | bit_alt.
    EXPECT_EQ(bits_maj(true, false, true), bit_maj | bit_alt);
    EXPECT_EQ(bits_maj(false, true, false), bit_ctrl);
}

// Replays each scenario on a fresh Clavier with the list focused and no modifiers. Relache goes to
// relache, Perte to oublier, and each press goes to appui with the system's repeat flag. A press
// counts a launch when Enter reaches the list and toggles help when F1 reaches the window. Down
// counts a move unless it is hidden from the list. In "Enter held across Down's presses" this
// gives one launch and two moves, even though Enter repeats between them.
TEST(Clavier, UneToucheTenueAgitUneFoisParAppuiQuelQueSoitLeMomentDesEvenements)
{
    for (const essai::ScenarioClavier& s : essai::scenarios_clavier()) {
        Clavier clavier;
        int lancements = 0;
        int descentes = 0;
        bool aide = false;
        for (const essai::EvenementTouche& e : s.evenements) {
            using G = essai::EvenementTouche::Genre;
            if (e.genre == G::Relache) {
                clavier.relache(e.code);
                continue;
            }
            if (e.genre == G::Perte) {
                clavier.oublier();
                continue;
            }
            const ActionsTouche a = clavier.appui(e.code, 0, Partie::liste, e.repetee_systeme);
            if (a.liste && e.code == touche_entree)
                ++lancements;
            // A toggle rather than a count, so "F1 twice" ends with help off, while one held F1
            // ends with it on.
            if (a.fenetre && e.code == touche_f1)
                aide = !aide;
            // Down is the list's own: it moves unless hidden from it.
            if (e.code == touche_bas && !a.cachee_a_la_liste)
                ++descentes;
        }
        EXPECT_EQ(lancements, s.lancements) << s.quoi;
        EXPECT_EQ(aide, s.aide) << s.quoi;
        EXPECT_EQ(descentes, s.descentes) << s.quoi;
    }
}

// tenue follows the keys held: appui adds one, relache removes only its own key, and oublier
// empties the set.
TEST(Clavier, UneToucheRelacheeOuOublieeNEstPlusTenue)
{
    Clavier c;
    c.appui(touche_entree, 0, Partie::liste);
    c.appui(touche_f1, 0, Partie::liste);
    EXPECT_TRUE(c.tenue(touche_entree));
    c.relache(touche_entree);
    EXPECT_FALSE(c.tenue(touche_entree));
    EXPECT_TRUE(c.tenue(touche_f1));
    // A release of a key never pressed here changes nothing.
    c.relache(touche_bas);
    EXPECT_TRUE(c.tenue(touche_f1));
    c.oublier();
    EXPECT_FALSE(c.tenue(touche_f1));
}

// With no current entry, Down, Up and Home pick entry 0 and End picks nombre - 1 (4 of 5, 0 of 1).
// Ctrl+End, an empty list or a non-move key give nullopt, which leaves the key to the list.
TEST(ListeSansCourante, LaPremiereToucheDeMouvementVaAuBout)
{
    struct Cas {
        const char* quoi;
        int code, shift, nombre;
        std::optional<int> attendu;
    };
    const Cas cas[] = {
        {"Down", touche_bas, 0, 5, 0},
        {"Up", touche_haut, 0, 5, 0},
        {"Home", touche_debut, 0, 5, 0},
        {"End goes to the last entry", touche_fin, 0, 5, 4},
        {"End in a one-entry list", touche_fin, 0, 1, 0},
        {"Shift+End still moves", touche_fin, bit_maj, 5, 4},
        {"Ctrl+End is the list's", touche_fin, bit_ctrl, 5, std::nullopt},
        {"an empty list", touche_fin, 0, 0, std::nullopt},
        {"Space is no move", touche_espace, 0, 5, std::nullopt},
        {"a letter is the list's", 'Q', 0, 5, std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(entree_sans_courante(c.code, c.shift, c.nombre), c.attendu) << c.quoi;
}

// nullopt leaves the focus where it is. Outside help mode, the record panel, the issue number and
// the category display send it back to the list.
TEST(FocusApresEvenement, UnAfficheurRendLeFocusALaListeHorsDuModeAide)
{
    struct Cas {
        const char* quoi;
        std::optional<Partie> focus;
        bool aide;
        std::optional<Partie> attendu;
    };
    const Cas cas[] = {
        {"the record panel in help mode", Partie::panneau, true, std::nullopt},
        {"the record panel after help mode", Partie::panneau, false, Partie::liste},
        {"the issue number after help mode", Partie::numero, false, Partie::liste},
        {"the category display after help mode", Partie::categorie, false, Partie::liste},
        {"a sector keeps it", Partie::secteur_3, false, std::nullopt},
        {"the help button keeps it", Partie::aide, false, std::nullopt},
        {"the list keeps it", Partie::liste, false, std::nullopt},
        {"no part", std::nullopt, false, std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(focus_apres_evenement(c.focus, c.aide), c.attendu) << c.quoi;
}

// True only when the timer is enabled and its interval is above zero; 0 and -1 both count as
// stopped.
TEST(Minuteries, UneMinuterieCompteActiveAvecUnIntervallePositif)
{
    EXPECT_TRUE(minuterie_compte(true, 300));
    EXPECT_FALSE(minuterie_compte(true, 0));
    EXPECT_FALSE(minuterie_compte(false, 300));
    EXPECT_FALSE(minuterie_compte(true, -1));
}

TEST(Minuteries, ChaqueTicAppelleLaProcedureDeSaMinuterie)
{
    // Timer2 restores the centre button, Timer3 the lens; each stops itself.
    struct Cas {
        Minuterie minuterie;
        Controle presse;
    };
    // Each tick hides the timer's own pressed picture and turns that timer off.
    for (const Cas& c : {Cas{Minuterie::Timer2, Controle::bouton_rouge_on},
                         Cas{Minuterie::Timer3, Controle::button_explore_on}}) {
        test::Monde m;
        m.vue.montrer(c.presse, true);
        m.vue.minuterie_activer(c.minuterie, true);
        minuterie_ecoulee(m.ctx, c.minuterie);
        EXPECT_FALSE(m.vue.est_visible(c.presse)) << static_cast<int>(c.minuterie);
        EXPECT_FALSE(m.vue.minuterie_active(c.minuterie)) << static_cast<int>(c.minuterie);
        // The other timer's picture is not touched.
        const Controle autre =
            c.presse == Controle::bouton_rouge_on ? Controle::button_explore_on : Controle::bouton_rouge_on;
        m.vue.montrer(autre, true);
        // A second tick, with this timer already off, must leave the other timer's picture shown.
        minuterie_ecoulee(m.ctx, c.minuterie);
        EXPECT_TRUE(m.vue.est_visible(autre));
    }
}

} // namespace
} // namespace dalmor::entree
