// The real window, offscreen, driven with pointer and key events through the
// recording platform: what reaches which handler, and what the user sees.

#include "shell/shapedform.h"

#include "catalogue/catalogue.h"
#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_qt.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace dalmor {
namespace {

using ArbreTemporaire = test::ArbreTemporaireQt;
// Pointer to the helper that encodes text in the cp1252 codepage; the catalogue text below is
// written through it rather than as plain Qt text.
constexpr auto cp1252 = &test::cp1252_qt;

// Each test gets a fresh temporary tree, recording platform and window. The members are declared
// in this order so that the tree and the platform are built before the window and destroyed after
// it.
struct Fenetre : ::testing::Test {
    ArbreTemporaire arbre;
    PlateformeEnregistreuse plateforme;
    std::unique_ptr<Shapedform> f;

    Fenetre()
    {
        // Interface files go in first; the line below then overwrites only the first category
        // text.
        arbre.ecrire_interface();
        // Vie pratique (HOME): three entries.
        arbre.ecrire("zelvo/interface/txt/text_00.txt",
                     cp1252(QStringLiteral("Catalogue vie pratique\r\n"
                                           "@Budget Facile\r\nEditions Exemple\r\nS!F100!E!F\r\nD:\\prog\\budget.sh\r\n"
                                           "\"Tenez vos comptes, simplement.\"\r\n"
                                           "@Recettes\r\nCuisine SA\r\nF!!O!E\r\nD:\\docs\\recettes\r\nDes recettes\r\n"
                                           "@Agenda\r\nTemps Libre\r\nD!$20!T!Z\r\nD:\\agenda.html\r\nUn agenda\r\n")));
        plateforme.programme = ss(arbre.racine());
        // A 1280 by 1024 pixel screen at 15 units per pixel, that is 19200 by 15360.
        plateforme.ecran = TailleReelle{1280 * 15.0, 1024 * 15.0};
        // The window is only constructed here; Form_Load runs only when a test calls demarrer.
        f = std::make_unique<Shapedform>(plateforme);
    }
    // The window is hidden before the tree and platform are torn down; the check skips this if the
    // window was never created.
    ~Fenetre() override
    {
        if (f)
            f->hide();
    }

    // Returns Form_Load's result, which is false when the credit check stops the start (see
    // CreditCheckEndsBeforeShowing).
    bool demarrer() { return f->Form_Load(); }
    // Uses the control's own hidden flag rather than isVisible, so the answer does not depend on
    // whether the whole window is shown.
    bool visible(Controle c) { return !f->controle(c)->isHidden(); }
    // Only valid for controls that are labels; the cast is unchecked.
    QString texte(Controle c) { return static_cast<QLabel*>(f->controle(c))->text(); }
    // Sends a press and release at a window pixel, to whatever lies there.
    void cliquer(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        // childAt picks the innermost widget under the window pixel. Bare skin has none, so the
        // window itself gets the event.
        QWidget* cible = f->childAt(p);
        if (!cible)
            cible = f.get();
        // Converts the point from window coordinates to the target's own coordinates, since QTest
        // positions are local to the widget.
        QTest::mouseClick(cible, b, {}, cible->mapFrom(f.get(), p));
    }
    void survoler(QPoint p)
    {
        QWidget* cible = f->childAt(p);
        if (!cible)
            cible = f.get();
        QTest::mouseMove(cible, cible->mapFrom(f.get(), p));
        // Lets hover handlers run before the test asserts on what they changed.
        QCoreApplication::processEvents();
    }
    void touche(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(w, k, m); }
};

// Timer1 runs at 5000 ms from the start. The lens wait below uses the same 5000 ms as its timeout.
TEST_F(Fenetre, StartsInItsDesignState)
{
    ASSERT_TRUE(demarrer());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->size(), QSize(800, 600));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dalmor"));
    EXPECT_FALSE(f->mask().isEmpty());
    EXPECT_TRUE(visible(Controle::button_minimize));
    EXPECT_TRUE(visible(Controle::button_explore_on));
    EXPECT_TRUE(visible(Controle::List1));
    EXPECT_EQ(f->liste()->count(), 0);
    EXPECT_FALSE(visible(Controle::zone_texte));
    EXPECT_EQ(texte(Controle::Label_categorie), QString());
    EXPECT_EQ(texte(Controle::label_numero), QStringLiteral("60"));
    EXPECT_TRUE(f->liste()->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(f->minuterie(Minuterie::Timer1)->interval(), 5000);
    EXPECT_TRUE(f->minuterie(Minuterie::Timer1)->isActive());
    EXPECT_FALSE(f->minuterie(Minuterie::Timer2)->isActive());
    // The pressed lens goes with the first tick of Timer3.
    QTRY_VERIFY_WITH_TIMEOUT(!visible(Controle::button_explore_on), 5000);
    EXPECT_FALSE(f->minuterie(Minuterie::Timer3)->isActive());
}

// Layout is redone at 15, 12 and 20 units per pixel. Each time, every listed control must land on
// the same pixel rectangle.
TEST_F(Fenetre, EveryControlKeepsItsPixelsAtAnyDensity)
{
    // Design twips over 15, edges on the nearest pixel: fractional positions
    // (Picture9, Gif89a1, the record labels) and a negative one (Gif89a1).
    const std::pair<Controle, QRect> cas[] = {
        {Controle::List1, QRect(493, 112, 125, 134)},
        {Controle::button_explore_on, QRect(697, 217, 65, 64)},
        {Controle::Picture9, QRect(2, 2, 488, 52)},
        {Controle::Gif89a1, QRect(-3, -2, 473, 53)},
        {Controle::label_nomdusoft, QRect(3, 2, 192, 20)},
        {Controle::label_descriptif, QRect(10, 61, 180, 165)},
    };
    for (double tpp : {15.0, 12.0, 20.0}) {
        f->disposer(tpp);
        for (const auto& [c, attendu] : cas)
            EXPECT_EQ(f->controle(c)->geometry(), attendu) << definition(c).nom << " at " << tpp;
    }
    // Checked after the last layout, at 20 units per pixel; the font size stays at 8 points there
    // too.
    EXPECT_DOUBLE_EQ(f->controle(Controle::label_descriptif)->font().pointSizeF(), 8.0);
}

// The HOME sector fills the list with the three catalogue entries, leaves nothing selected and
// plays exactly one sound. It is recorded as sector 8.
TEST_F(Fenetre, PressOnASectorChoosesItsCategory)
{
    ASSERT_TRUE(demarrer());
    // Clears the start-up entries so only the press's effects are counted.
    plateforme.journal.clear();
    cliquer({545, 362}); // HOME
    EXPECT_EQ(texte(Controle::Label_categorie), QStringLiteral("Vie pratique"));
    ASSERT_EQ(f->liste()->count(), 3);
    EXPECT_EQ(f->liste()->item(0)->text(), QStringLiteral("Budget Facile"));
    EXPECT_TRUE(f->liste()->selectedItems().isEmpty());
    EXPECT_TRUE(visible(Controle::Picture4));
    EXPECT_TRUE(visible(Controle::button_lancer));
    EXPECT_TRUE(visible(Controle::english_flag_picture));
    EXPECT_FALSE(visible(Controle::zone_texte));
    EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), 1);
    EXPECT_EQ(f->etat().secteur_touche, 8);
}

// After choosing a category, pressing the centre launches the first entry even though the press
// lands on the pictogram above the button. The journal is cleared after the category press so only
// the launch line remains.
TEST_F(Fenetre, CentrePressReachesTheWindowThroughThePictogram)
{
    ASSERT_TRUE(demarrer());
    cliquer({545, 362});
    plateforme.journal.clear();
    ASSERT_TRUE(visible(Controle::button_lancer));
    cliquer({592, 426}); // on the disabled pictogram over the centre button
    const QStringList ouvertures = qs(plateforme.lignes(ss("ouvrir")));
    ASSERT_EQ(ouvertures.size(), 1);
    EXPECT_TRUE(ouvertures.first().startsWith("ouvrir " + arbre.racine() + "\\prog\\budget.sh | "));
    EXPECT_TRUE(visible(Controle::bouton_lancer_on));
    // Timer2 restores the unpressed button, which the wait below expects within 5000 ms.
    EXPECT_TRUE(f->minuterie(Minuterie::Timer2)->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(visible(Controle::button_lancer), 5000);
    EXPECT_FALSE(visible(Controle::bouton_lancer_on));
}

// With no category chosen, the first press shows bouton_rouge_on. A second press on it must leave
// the journal empty.
TEST_F(Fenetre, PressOnThePlainRedPressedButtonDoesNothing)
{
    ASSERT_TRUE(demarrer());
    cliquer({592, 426}); // no category yet: bouton_rouge_on shows
    ASSERT_TRUE(visible(Controle::bouton_rouge_on));
    plateforme.journal.clear();
    cliquer({592, 426});
    EXPECT_TRUE(qs(plateforme.journal).isEmpty());
}

TEST_F(Fenetre, ListSelectionShowsTheRecord)
{
    ASSERT_TRUE(demarrer());
    cliquer({545, 362});
    plateforme.journal.clear();
    QListWidget* l = f->liste();
    // Row 2 is Agenda. Its rectangle is in viewport coordinates, which is why the click goes to
    // the viewport.
    const QRect r = l->visualItemRect(l->item(2));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(visible(Controle::zone_texte));
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Agenda"));
    EXPECT_EQ(texte(Controle::label_statut), QStringLiteral("Démo Commerciale"));
    EXPECT_EQ(texte(Controle::label_prix), QStringLiteral(" 120 francs  /   18 euros"));
    EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), 1);
    // The arrow keys move through the list with a tick each time.
    touche(l, Qt::Key_Up);
    // Up from row 2 moves to row 1, Recettes, and adds one more sound.
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
    EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), 2);
    // Enter launches the current record, with tick2.
    plateforme.journal.clear();
    touche(l, Qt::Key_Return);
    // Enter records exactly two lines: the tick2 sound, then the opening of Recettes' path under
    // the root.
    ASSERT_EQ(qs(plateforme.journal).size(), 2);
    EXPECT_TRUE(qs(plateforme.journal)[0].endsWith("tick2.wav"));
    EXPECT_TRUE(qs(plateforme.journal)[1].startsWith("ouvrir " + arbre.racine() + "\\docs\\recettes | "));
    // Held down, Enter launches once: its repeats do nothing, while a held
    // arrow still moves on.
    plateforme.journal.clear();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F1, Qt::Key_Space}) {
        // The last constructor argument marks the event as an auto-repeat. Repeated Enter, F1 and
        // Space must each do nothing, so help mode stays 0.
        QKeyEvent repete(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(l, &repete);
    }
    EXPECT_TRUE(qs(plateforme.journal).isEmpty());
    EXPECT_EQ(f->etat().mode_aide, 0);
    // A repeated Down is still handled and moves from Recettes back to Agenda.
    QKeyEvent fleche(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(l, &fleche);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Agenda"));
}

TEST_F(Fenetre, FirstArrowKeyAfterAChoiceSelectsTheFirstEntry)
{
    ASSERT_TRUE(demarrer());
    cliquer({545, 362});
    // The first arrow after a choice selects row 0 rather than moving past it.
    touche(f->liste(), Qt::Key_Down);
    ASSERT_EQ(f->liste()->selectedItems().size(), 1);
    EXPECT_EQ(f->liste()->currentRow(), 0);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Budget Facile"));
}

TEST_F(Fenetre, HoverLightsTheQuitButtonAndItsClickQuits)
{
    ASSERT_TRUE(demarrer());
    // The quit button lights under the pointer and goes out once the pointer leaves.
    survoler({660, 170});
    EXPECT_TRUE(visible(Controle::button_quitter));
    survoler({620, 300});
    EXPECT_FALSE(visible(Controle::button_quitter));
    survoler({650, 170});
    plateforme.journal.clear();
    cliquer({645, 170});
    // Quitting records four lines in this order: both exit sounds, a 2000 ms wait, then the end.
    // Only the window outline region is freed on this path.
    ASSERT_EQ(qs(plateforme.journal).size(), 4);
    EXPECT_TRUE(qs(plateforme.journal)[0].endsWith("sortiea.wav"));
    EXPECT_TRUE(qs(plateforme.journal)[1].endsWith("sortieb.wav"));
    // sortieb is heard before the process ends
    EXPECT_EQ(qs(plateforme.journal)[2], QStringLiteral("attendre 2000"));
    EXPECT_EQ(qs(plateforme.journal)[3], QStringLiteral("fin"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(qs(f->regions().liberees), QStringList({"region_fenetre"}));
}

TEST_F(Fenetre, F1InTheListTogglesHelpAndEscLeavesIt)
{
    ASSERT_TRUE(demarrer());
    plateforme.journal.clear();
    QListWidget* l = f->liste();
    // F1 turns help on and sets pointer shape 14. The record zone shows help text ending with the
    // Esc hint.
    touche(l, Qt::Key_F1);
    EXPECT_EQ(f->etat().mode_aide, 1);
    EXPECT_EQ(f->forme_pointeur(), 14);
    EXPECT_TRUE(visible(Controle::zone_texte));
    EXPECT_TRUE(texte(Controle::label_descriptif).endsWith("<Esc> pour sortir"));
    // Over the list, in help mode, the list explains itself.
    survoler(f->controle(Controle::List1)->geometry().center());
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Liste des fichiers"));
    // Esc leaves help even with Shift held. The pointer returns to shape 4, and neither toggle
    // plays a sound.
    touche(l, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(f->etat().mode_aide, 0);
    EXPECT_EQ(f->forme_pointeur(), 4);
    EXPECT_TRUE(visible(Controle::zone_texte));
    EXPECT_EQ(texte(Controle::label_nomdusoft), QString());
    EXPECT_TRUE(qs(plateforme.lignes(ss("son"))).isEmpty());
}

TEST_F(Fenetre, AltF4InTheListQuitsTwiceOverAndUnloads)
{
    ASSERT_TRUE(demarrer());
    plateforme.journal.clear();
    // Alt+F4, with Shift also held, runs the exit sequence twice, hence four sounds. The outline
    // region is still freed once, among ten regions.
    touche(f->liste(), Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    const QStringList sons = qs(plateforme.lignes(ss("son")));
    ASSERT_EQ(sons.size(), 4);
    EXPECT_TRUE(sons[0].endsWith("sortiea.wav"));
    EXPECT_TRUE(sons[3].endsWith("sortieb.wav"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(qs(f->regions().liberees).count("region_fenetre"), 1);
    EXPECT_EQ(f->regions().liberees.size(), 10); // the outline and the nine hot areas
}

TEST_F(Fenetre, PressOnBareSkinMovesTheWindowWithThePointer)
{
    ASSERT_TRUE(demarrer());
    const QPoint avant = f->pos();
    // Press, move by (30, 20) and release on bare skin are sent to the window itself. The window
    // moves by the same offset and launches nothing.
    QTest::mousePress(f.get(), Qt::LeftButton, {}, QPoint(120, 450));
    QTest::mouseMove(f.get(), QPoint(150, 470));
    QTest::mouseRelease(f.get(), Qt::LeftButton, {}, QPoint(150, 470));
    EXPECT_EQ(f->pos(), avant + QPoint(30, 20));
    EXPECT_TRUE(qs(plateforme.journal).filter("ouvrir").isEmpty());
}

TEST_F(Fenetre, CreditCheckEndsBeforeShowing)
{
    arbre.ecrire("zelvo/interface/interface.ini", "[Auteurs]\r\nCopyright=autre\r\n");
    EXPECT_FALSE(demarrer());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(qs(plateforme.lignes(ss("son"))).isEmpty());
}

TEST(FenetreDemo, TheDemoCdStartsAndEveryCategoryFillsTheList)
{
    PlateformeEnregistreuse plateforme;
    // Uses the demo media tree given by the build definition instead of a temporary tree.
    plateforme.programme = ss(QStringLiteral(DALMOR_MEDIA_DEMO));
    Shapedform f(plateforme);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(static_cast<QLabel*>(f.controle(Controle::label_numero))->text(), QStringLiteral("60"));
    // Each slot from 1 to 7 is chosen directly through the context, not by a click, and must give
    // at least six entries.
    for (int slot = 1; slot <= 7; ++slot) {
        choisir_categorie(f.contexte(), slot);
        EXPECT_GE(f.liste()->count(), 6) << "slot " << slot;
    }
    // No fixture destructor here, so the window is hidden explicitly.
    f.hide();
}

} // namespace
} // namespace dalmor
