// The keyboard over the machine's parts: the focus order, the wheel's arrows,
// and keys that do exactly what the pointer does on the same part.

#include "parts/focus.h"
#include "parts/routeur.h"
#include "parts/tests/catalogues_machine.h"

#include "help/aide.h"
#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "shape/zones.h"
#include "state/testing/monde.h"
#include "state/touches.h"

#include "platform/testing/impression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dalmor {
namespace {

using P = Partie;
using C = Controle;

// As the eye reads the machine: the wheel from HOME (slot 4) clockwise, the
// centre button, the list, the three small buttons from top to bottom, the
// lens, the banner.
const std::vector<Partie> ordre_tab{P::secteur_4, P::secteur_5, P::secteur_6,   P::secteur_7,  P::secteur_1,
                                      P::secteur_2, P::secteur_3, P::bouton_central, P::liste,   P::minimiser,
                                      P::aide,      P::quitter,   P::explorateur,  P::banniere};
// In help mode the displays come in too, where they lie: the record panel,
// the issue number and the category display before the list.
const std::vector<Partie> ordre_aide{P::secteur_4, P::secteur_5,     P::secteur_6,   P::secteur_7, P::secteur_1,
                                     P::secteur_2, P::secteur_3,     P::bouton_central, P::panneau, P::numero,
                                     P::categorie, P::liste,         P::minimiser,   P::aide,      P::quitter,
                                     P::explorateur, P::banniere};

TEST(OrdreFocus, TabGoesRoundTheMachineAndShiftTabBack)
{
    for (bool aide : {false, true}) {
        const std::vector<Partie>& ordre = aide ? ordre_aide : ordre_tab;
        for (size_t i = 0; i < ordre.size(); ++i) {
            const Partie suivante = ordre[(i + 1) % ordre.size()];
            const Partie precedente = ordre[(i + ordre.size() - 1) % ordre.size()];
            EXPECT_EQ(partie_suivante(ordre[i], true, aide), suivante) << i << " " << aide;
            EXPECT_EQ(partie_suivante(ordre[i], false, aide), precedente) << i << " " << aide;
        }
        for (const DefinitionPartie& d : table_parties())
            EXPECT_EQ(focalisable(d.id, aide), std::count(ordre.begin(), ordre.end(), d.id) == 1) << int(d.id);
    }
    // From a display left by help mode, Tab still goes on in the order; the
    // flag, outside it, counts as the list.
    EXPECT_EQ(partie_suivante(P::panneau, true), P::liste);
    EXPECT_EQ(partie_suivante(P::categorie, false), P::bouton_central);
    EXPECT_EQ(partie_suivante(P::drapeau, true), P::minimiser);
    EXPECT_EQ(std::vector<Partie>(dalmor::ordre_focus().begin(), dalmor::ordre_focus().end()), ordre_aide);
}

// A window in memory on a tiny media tree: two entries in every category.
struct Machine : test::Monde {
    test::ArbreTemporaire arbre;
    // What the window is asked, apart from the platform's journal.
    std::vector<std::string> fil;

    Machine()
    {
        vue.fil = &fil;
        plateforme.programme = arbre.racine();
        test::ecrire_catalogues_machine(arbre);
        etat.chemin_ini = arbre.ecrire_interface();
        etat.nb_pub = 1;
        etat.index_pub = 2;
        etat.secteur_touche = aucun_secteur;
        creer_zones(ctx);
    }

    // What the user sees and hears, but the window's drag (the keyboard moves
    // no window), one line each.
    std::string observe() const
    {
        std::vector<std::string> o;
        for (const std::string& l : fil)
            if (!test::contient(l, "deplacer"))
                o.push_back(l);
        o.insert(o.end(), plateforme.journal.begin(), plateforme.journal.end());
        for (int i = 0; i < nb_controles; ++i)
            o.push_back(std::to_string(i) + " " + (vue.visibles[size_t(i)] ? "true" : "false") + " "
                        + vue.legendes[size_t(i)]);
        o.insert(o.end(), vue.liste.begin(), vue.liste.end());
        for (const std::string& v : {std::to_string(vue.focus_liste), std::to_string(etat.mode_aide),
                                     std::to_string(etat.type_action), etat.chemin_lancement})
            o.push_back(v);
        // The two worlds compared have their trees in two folders.
        std::string texte = test::joindre(o);
        const std::string racine = arbre.racine();
        for (std::size_t i = texte.find(racine); i != std::string::npos; i = texte.find(racine, i + 4))
            texte.replace(i, racine.size(), "<cd>");
        return texte;
    }

    void presser(Point pixel)
    {
        Form_MouseDown(ctx, static_cast<float>(pixel.x * 15.0), static_cast<float>(pixel.y * 15.0));
    }
};

// A point of each skin part the pointer presses, or the control it clicks.
struct Pointage {
    Partie partie;
    Point pixel;            // pressed on the skin, when no control
    std::optional<Controle> controle; // clicked, lit first as the pointer over it lights it
};

const Pointage pointages[] = {
    {P::secteur_1, {560, 490}, {}}, {P::secteur_2, {520, 455}, {}}, {P::secteur_3, {515, 403}, {}},
    {P::secteur_4, {543, 358}, {}}, {P::secteur_5, {593, 341}, {}}, {P::secteur_6, {643, 362}, {}},
    {P::secteur_7, {668, 407}, {}}, {P::bouton_central, {592, 426}, {}}, {P::explorateur, {729, 249}, {}},
    {P::banniere, {}, C::Picture9},  {P::aide, {}, C::button_aide},   {P::minimiser, {}, C::button_minimize},
    {P::quitter, {}, C::button_quitter},
};

class ToucheCommePointeur : public ::testing::TestWithParam<std::tuple<Pointage, int, bool>> {};

TEST_P(ToucheCommePointeur, SpaceAndEnterDoWhatALeftPressDoes)
{
    const auto& [p, touche, aide] = GetParam();
    Machine clavier, souris;
    for (Machine* m : {&clavier, &souris}) {
        m->presser({593, 341}); // a category chosen: the centre button has a record to act on
        if (aide)
            entrer_aide(m->ctx, SourceAide::F1);
        m->fil.clear();
        m->plateforme.journal.clear();
    }
    if (p.controle) // the pointer over it has lit it
        for (Machine* m : {&clavier, &souris})
            m->vue.montrer(*p.controle, true);
    const ReponseTouche r = touche_partie(clavier.ctx, p.partie, touche, 0);
    EXPECT_TRUE(r.prise);
    EXPECT_FALSE(r.focus);
    if (p.controle) {
        clic_controle(souris.ctx, *p.controle);
    } else {
        souris.presser(p.pixel);
    }
    EXPECT_EQ(clavier.observe(), souris.observe());
    EXPECT_EQ(clavier.etat.secteur_touche, aucun_secteur);
}

INSTANTIATE_TEST_SUITE_P(Parties, ToucheCommePointeur,
                         ::testing::Combine(::testing::ValuesIn(pointages),
                                            ::testing::Values(touche_espace, touche_entree),
                                            ::testing::Bool()));

TEST(ToucheCommePointeur, TheFirstPressesActAsThePointersDo)
{
    // Spot checks of what the comparison above covers: a sector fills the
    // list and gives it the focus; the centre button launches with its sound
    // and pressed picture.
    Machine m;
    touche_partie(m.ctx, P::secteur_4, touche_espace, 0);
    EXPECT_EQ(m.vue.legende(C::Label_categorie), std::string("Vie pratique"));
    EXPECT_EQ(m.vue.liste, (std::vector<std::string>{std::string("Programme 0"), std::string("Second 0")}));
    EXPECT_EQ(m.vue.focus_liste, 1);
    m.plateforme.journal.clear();
    touche_partie(m.ctx, P::bouton_central, touche_entree, 0);
    ASSERT_EQ(m.plateforme.journal.size(), 2u);
    EXPECT_TRUE(m.plateforme.journal[0].ends_with(std::string("tick2.wav")));
    EXPECT_TRUE(test::contient(m.plateforme.journal[1], std::string("prog\\p0.exe")));
    EXPECT_TRUE(m.vue.est_visible(C::bouton_lancer_on));
}

struct CasTouche {
    Partie focus;
    int code;
    int shift;
    bool prise;
    std::optional<Partie> vers;
};

TEST(Touches, ArrowsTurnTheWheelAndOtherKeysMeanNothingHere)
{
    const CasTouche cas[] = {
        {P::secteur_5, touche_droite, 0, true, P::secteur_6},
        {P::secteur_5, touche_gauche, 0, true, P::secteur_4},
        {P::secteur_7, touche_droite, 0, true, P::secteur_1},
        {P::secteur_1, touche_gauche, bit_maj, true, P::secteur_7},
        {P::secteur_3, touche_droite, bit_ctrl, false, {}},
        {P::secteur_3, touche_espace, bit_alt, false, {}},
        // Up and Down turn the wheel as Left and Right do.
        {P::secteur_3, touche_haut, 0, true, P::secteur_2},
        {P::secteur_7, touche_bas, 0, true, P::secteur_1},
        {P::secteur_1, touche_haut, 0, true, P::secteur_7},
        {P::secteur_3, touche_bas, bit_ctrl, false, {}},
        {P::categorie, touche_espace, 0, false, {}}, // a display, even in help mode, does nothing
        {P::bouton_central, touche_droite, 0, false, {}},
        {P::quitter, touche_gauche, 0, false, {}},
        {P::liste, touche_entree, 0, false, {}},  // the list answers its own keys
        {P::liste, touche_espace, 0, false, {}},
        {P::panneau, touche_espace, 0, false, {}}, // a display takes no focus
        {P::aide, 'A', 0, false, {}},
    };
    for (const CasTouche& c : cas) {
        Machine m;
        const std::string avant = m.observe();
        const ReponseTouche r = touche_partie(m.ctx, c.focus, c.code, c.shift);
        EXPECT_EQ(r.prise, c.prise) << int(c.focus) << " " << c.code;
        EXPECT_EQ(r.focus, c.vers) << int(c.focus) << " " << c.code;
        EXPECT_EQ(m.observe(), avant) << int(c.focus) << " " << c.code; // turning only moves the focus
    }
}

// ---- help mode: the focus shows what the pointer shows

struct Survol {
    Partie partie;
    PointReel pixel;                   // the pointer over the skin part, if any
    std::optional<Controle> controle; // the pointer over the part's own control, after
};

const Survol survols[] = {
    {P::secteur_1, {570, 530}, {}}, {P::secteur_4, {543, 358}, {}}, {P::secteur_5, {592, 342}, {}},
    {P::secteur_7, {670, 410}, {}}, {P::bouton_central, {592, 426}, {}}, {P::explorateur, {729, 249}, {}},
    {P::minimiser, {645, 105}, {}},  {P::quitter, {650, 170}, {}},
    // The help rectangle lights its picture; the lit picture writes the entry.
    {P::aide, {645, 138}, C::button_aide},
    {P::liste, {-1, -1}, C::List1}, {P::banniere, {-1, -1}, C::Picture9},
    // The displays take the focus in help mode, and explain themselves as
    // under the pointer.
    {P::categorie, {-1, -1}, C::Label_categorie}, {P::numero, {-1, -1}, C::label_numero},
    {P::panneau, {-1, -1}, C::zone_texte},
};

TEST(SurvolClavier, InHelpModeTheFocusShowsWhatThePointerShows)
{
    for (const Survol& s : survols) {
        for (Partie avant : {P::secteur_2, P::quitter, P::liste}) {
            SCOPED_TRACE(testing::Message() << int(s.partie) << " after " << int(avant));
            Machine clavier, souris;
            for (Machine* m : {&clavier, &souris}) {
                m->presser({593, 341});
                entrer_aide(m->ctx, SourceAide::BoutonAide);
                survol_clavier(m->ctx, avant);
                m->fil.clear();
            }
            survol_clavier(clavier.ctx, s.partie);
            if (s.pixel.x >= 0)
                survol_fenetre(souris.ctx, static_cast<float>(s.pixel.x * 15), static_cast<float>(s.pixel.y * 15));
            if (s.controle)
                survol_controle(souris.ctx, *s.controle);
            EXPECT_EQ(clavier.observe(), souris.observe());
            EXPECT_EQ(clavier.etat.secteur_touche, aucun_secteur);
        }
    }
}

TEST(SurvolClavier, OutsideHelpModeTheFocusChangesNothing)
{
    for (Partie p : ordre_tab) {
        Machine m;
        m.presser({593, 341});
        const std::string avant = m.observe();
        survol_clavier(m.ctx, p);
        EXPECT_EQ(m.observe(), avant) << int(p);
    }
}

} // namespace
} // namespace dalmor
