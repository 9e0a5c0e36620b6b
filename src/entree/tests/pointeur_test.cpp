// The pointer's events as the interface hears them: no window system here,
// so these run natively and under Wine alike, for both windows.

#include "entree/pointeur.h"

#include <gtest/gtest.h>

namespace dalmor::entree {
namespace {

using G = ActionSouris::Genre;

Visibles avec(std::initializer_list<std::pair<Controle, bool>> changes)
{
    Visibles v = visibles_au_depart();
    for (auto [c, montre] : changes)
        v[static_cast<size_t>(c)] = montre;
    return v;
}

TEST(ControleSous, LesControlesMontresEtActifsPrennentLePointeurLesAutresLeLaissentPasser)
{
    struct Cas {
        const char* quoi;
        Point p;
        Visibles visibles;
        std::optional<Controle> attendu;
    };
    const Cas cas[] = {
        {"lit minimise picture, shown at start", {640, 100}, visibles_au_depart(), Controle::button_minimize},
        {"pressed lens, shown but disabled", {729, 249}, visibles_au_depart(), std::nullopt},
        {"bare skin", {120, 450}, visibles_au_depart(), std::nullopt},
        {"the list", {550, 150}, visibles_au_depart(), Controle::List1},
        {"category display", {550, 90}, visibles_au_depart(), Controle::Label_categorie},
        {"banner view lets the strip answer", {100, 550}, visibles_au_depart(), Controle::Picture9},
        {"record label lets the panel answer", {260, 90}, avec({{Controle::zone_texte, true}}), Controle::zone_texte},
        {"labels of a hidden panel are hidden", {260, 90}, visibles_au_depart(), std::nullopt},
        {"red pressed centre button is enabled", {592, 426}, avec({{Controle::bouton_rouge_on, true}}),
         Controle::bouton_rouge_on},
        {"a pictogram over the centre button is not", {592, 420}, avec({{Controle::button_lancer, true}}),
         std::nullopt},
        {"shown sector highlight", {550, 490}, avec({{Controle::Picture1, true}}), Controle::Picture1},
        {"hidden sector highlight", {550, 490}, visibles_au_depart(), std::nullopt},
        // Picture1's picture is wider than its box: the box decides.
        {"right of the MAG highlight's box", {578, 490}, avec({{Controle::Picture1, true}}), std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(controle_sous(c.p, c.visibles), c.attendu) << c.quoi;
}

TEST(ControleSous, UnControleContenuEstCoupeParSonConteneur)
{
    // Picture9 is wider than the strip that holds it.
    const Rectangle strip = place_controle(Controle::Picture8);
    const Rectangle interieur = place_controle(Controle::Picture9);
    EXPECT_LE(interieur.droite(), strip.droite());
    EXPECT_EQ(controle_sous({strip.droite(), 550}, visibles_au_depart()), std::nullopt);
    // The list covers the pixels the layout gives it.
    EXPECT_EQ(place_controle(Controle::List1), (Rectangle{493, 112, 125, 134}));
}

TEST(PositionLogique, LaDensiteDeLEcranEstRameneeAuxPixelsDuDessin)
{
    const Position p = position_logique(1280, 201, 2.0);
    EXPECT_DOUBLE_EQ(p.x, 640.0);
    EXPECT_DOUBLE_EQ(p.y, 100.5);
    // At twice the density the lit minimise picture is still where it was drawn.
    const Position q = position_logique(1280, 200, 2.0);
    EXPECT_EQ(controle_sous({static_cast<int>(q.x), static_cast<int>(q.y)}, visibles_au_depart()),
              Controle::button_minimize);
    EXPECT_DOUBLE_EQ(position_logique(150, 75, 1.5).x, 100.0);
}

TEST(Souris, UnAppuiSurLaPeauVaAuGestionnaireDAppuiMaisPasLeSecondDUnDoubleClic)
{
    Souris s;
    const Visibles v = visibles_au_depart();
    for (Bouton b : {Bouton::Gauche, Bouton::Droit, Bouton::Milieu}) {
        const ActionSouris a = s.appui(b, {120.5, 450}, false, v);
        EXPECT_EQ(a.genre, G::AppuiPeau);
        EXPECT_DOUBLE_EQ(a.position.x, 120.5);
        s.relache(b, {120.5, 450});
    }
    // The second press of a double-click on the centre button launches nothing more.
    EXPECT_EQ(s.appui(Bouton::Gauche, {592, 426}, true, v).genre, G::Rien);
}

TEST(Souris, UnClicDeControleEstUnAppuiEtUnRelacheGaucheSurLui)
{
    const Visibles v = visibles_au_depart();
    const Position sur{640, 100};   // the lit minimise picture
    const Position hors{120, 450};  // bare skin
    struct Cas {
        const char* quoi;
        Bouton bouton;
        bool double_clic;
        Position relache;
        bool clic;
    };
    const Cas cas[] = {
        {"left press and release", Bouton::Gauche, false, sur, true},
        {"released away from it", Bouton::Gauche, false, hors, false},
        {"right button", Bouton::Droit, false, sur, false},
        {"second press of a double-click", Bouton::Gauche, true, sur, false},
    };
    for (const Cas& c : cas) {
        Souris s;
        EXPECT_EQ(s.appui(c.bouton, sur, c.double_clic, v).genre, G::Rien) << c.quoi;
        EXPECT_EQ(s.capture(), Controle::button_minimize) << c.quoi;
        const ActionSouris a = s.relache(c.bouton, c.relache);
        EXPECT_EQ(a.genre, c.clic ? G::ClicControle : G::Rien) << c.quoi;
        if (c.clic) {
            EXPECT_EQ(a.controle, Controle::button_minimize);
        }
        EXPECT_EQ(s.capture(), std::nullopt) << c.quoi;
    }
}

TEST(Souris, LeControleQuiTientLePointeurEntendSesMouvementsJusquAuRelache)
{
    const Visibles v = visibles_au_depart();
    Souris s;
    s.appui(Bouton::Gauche, {640, 100}, false, v);
    // Another button meanwhile is the same control's.
    EXPECT_EQ(s.appui(Bouton::Droit, {120, 450}, false, v).genre, G::Rien);
    EXPECT_EQ(s.relache(Bouton::Droit, {120, 450}).genre, G::Rien);
    ActionSouris a = s.mouvement({120, 450}, {0, 0}, Bouton::Gauche, v);
    EXPECT_EQ(a.genre, G::SurvolControle);
    EXPECT_EQ(a.controle, Controle::button_minimize);
    s.relache(Bouton::Gauche, {120, 450});
    a = s.mouvement({120, 450}, {0, 0}, {}, v);
    EXPECT_EQ(a.genre, G::SurvolPeau);
    a = s.mouvement({550, 90}, {0, 0}, {}, v);
    EXPECT_EQ(a.genre, G::SurvolControle);
    EXPECT_EQ(a.controle, Controle::Label_categorie);
}

// The window appears under a still pointer: the system's move messages at
// that place are no move (the minimise picture stays lit); the first real
// move is one, and from then on every message counts.
TEST(Souris, UnPointeurImmobileSousLaFenetreQuiParaitNeBougePas)
{
    const Visibles v = visibles_au_depart();
    Souris s;
    s.pointeur_immobile({512, 384});
    EXPECT_EQ(s.mouvement({400, 300}, {512, 384}, {}, v).genre, G::Rien);
    EXPECT_EQ(s.mouvement({400, 300}, {512, 384}, {}, v).genre, G::Rien);
    EXPECT_EQ(s.mouvement({401, 300}, {513, 384}, {}, v).genre, G::SurvolPeau);
    EXPECT_EQ(s.mouvement({400, 300}, {512, 384}, {}, v).genre, G::SurvolPeau);
    // A button held there is a drag starting, not a still pointer.
    Souris t;
    t.pointeur_immobile({512, 384});
    EXPECT_NE(t.mouvement({400, 300}, {512, 384}, Bouton::Gauche, v).genre, G::Rien);
}

TEST(Souris, LaFenetreSuitLePointeurTantQueLeBoutonEstTenu)
{
    const Visibles v = visibles_au_depart();
    Souris s;
    ASSERT_EQ(s.appui(Bouton::Droit, {120, 450}, false, v).genre, G::AppuiPeau);
    s.suivre({120, 450});
    ActionSouris a = s.mouvement({130, 455}, {1130, 655}, Bouton::Droit, v);
    EXPECT_EQ(a.genre, G::Deplacer);
    EXPECT_EQ(a.coin, (Point{1010, 205}));
    // The release ends it; a move after that is a move over the skin again.
    s.relache(Bouton::Droit, {130, 455});
    EXPECT_FALSE(s.suit());
    EXPECT_EQ(s.mouvement({130, 455}, {1130, 655}, {}, v).genre, G::SurvolPeau);

    // A release the window never heard (taken by a message box): the first
    // move with no button held ends the follow instead of dragging on.
    s.appui(Bouton::Droit, {120, 450}, false, v);
    s.suivre({120, 450});
    EXPECT_EQ(s.mouvement({300, 300}, {1300, 800}, {}, v).genre, G::SurvolPeau);
    EXPECT_FALSE(s.suit());
}

} // namespace
} // namespace dalmor::entree
