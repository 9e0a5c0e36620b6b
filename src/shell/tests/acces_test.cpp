// The real window, offscreen, by keyboard alone and as a screen reader reads
// it in the process: the focus walk and its mark, the keys on the focused
// part, the accessible tree with its names, states and actions.

#include "shell/shapedform.h"

#include "entree/testing/scenarios_clavier.h"
#include "parts/focus.h"
#include "parts/lecture.h"
#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_qt.h"
#include "platform/testing/impression.h"
#include "shell/art/focus.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Rectangles in failure messages as x,y wxh.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace dalmor {
namespace {

using P = Partie;
constexpr auto cp1252 = &test::cp1252_qt;

struct Clavier : ::testing::Test {
    test::ArbreTemporaireQt arbre;
    PlateformeEnregistreuse plateforme;
    std::unique_ptr<Shapedform> f;

    Clavier()
    {
        arbre.ecrire_interface();
        // Vie pratique (HOME, slot 4): two entries.
        arbre.ecrire("zelvo/interface/txt/text_00.txt",
                     cp1252(QStringLiteral("@Budget Facile\r\nEditions Exemple\r\nS!F100!E!F\r\nD:\\prog\\budget.sh\r\n"
                                           "\"Tenez vos comptes.\"\r\n"
                                           "@Recettes\r\nCuisine SA\r\nF!!O!E\r\nD:\\docs\\recettes\r\nDes recettes\r\n")));
        plateforme.programme = ss(arbre.racine());
        plateforme.ecran = TailleReelle{1280 * 15.0, 1024 * 15.0};
        f = std::make_unique<Shapedform>(plateforme);
        EXPECT_TRUE(f->Form_Load());
        plateforme.journal.clear(); // the start-up sound
        // The lens starts lit and a one-shot timer puts it out: let it fire
        // first, so that no picture changes under a test slower than it.
        for (int i = 0; i < 500 && f->minuterie(Minuterie::Timer3)->isActive(); ++i)
            QTest::qWait(10);
        EXPECT_FALSE(f->minuterie(Minuterie::Timer3)->isActive());
    }
    ~Clavier() override { f->hide(); }

    // A key as the user types it: to whatever has the window's focus.
    void touche(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QWidget* cible = f->focusWidget() ? f->focusWidget() : f.get();
        QTest::keyClick(cible, k, m);
        QCoreApplication::processEvents();
    }
    QString texte(Controle c) { return static_cast<QLabel*>(f->controle(c))->text(); }
    QImage image() { return f->grab().toImage(); }
};

TEST_F(Clavier, TabGoesRoundTheMachineAndTheMarkFollows)
{
    EXPECT_EQ(f->partie_focalisee(), P::liste);
    EXPECT_EQ(f->partie_marquee(), std::nullopt); // nothing shows until the keyboard moves the focus
    // Minimise, help and quit from top to bottom, the lens, the banner, then
    // the wheel from HOME (slot 4) clockwise and the centre button.
    const std::vector<Partie> apres_liste{P::minimiser, P::aide,      P::quitter,   P::explorateur, P::banniere,
                                          P::secteur_4, P::secteur_5, P::secteur_6, P::secteur_7,   P::secteur_1,
                                          P::secteur_2, P::secteur_3, P::bouton_central, P::liste};
    for (Partie attendue : apres_liste) {
        touche(Qt::Key_Tab);
        EXPECT_EQ(f->partie_focalisee(), attendue);
        EXPECT_EQ(f->partie_marquee(), attendue);
    }
    touche(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->partie_focalisee(), P::bouton_central);
    touche(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f->partie_focalisee(), P::secteur_3);
    touche(Qt::Key_Right);
    EXPECT_EQ(f->partie_focalisee(), P::secteur_4);
    touche(Qt::Key_Up); // Up and Down turn the wheel as Left and Right do
    EXPECT_EQ(f->partie_focalisee(), P::secteur_3);
    touche(Qt::Key_Down);
    EXPECT_EQ(f->partie_focalisee(), P::secteur_4);
    // Tabbing through changes nothing else.
    EXPECT_TRUE(qs(plateforme.journal).isEmpty());
    EXPECT_TRUE(f->liste()->count() == 0);
}

TEST_F(Clavier, TheMarkIsDrawnRoundThePartOnlyAndAPointerPressPutsItOut)
{
    const QImage sans = image();
    for (int i = 0; i < 4; ++i)
        touche(Qt::Key_Tab); // minimise, help, quit, the lens
    ASSERT_EQ(f->partie_focalisee(), P::explorateur);
    const QImage avec = image();
    ASSERT_EQ(sans.size(), avec.size());
    const QRect pres = art::contour_focus(P::explorateur).boundingRect().toAlignedRect().adjusted(-5, -5, 5, 5);
    int changes = 0;
    for (int y = 0; y < sans.height(); ++y)
        for (int x = 0; x < sans.width(); ++x)
            if (sans.pixel(x, y) != avec.pixel(x, y)) {
                ++changes;
                EXPECT_TRUE(pres.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changes, 100);
    // A mouse user never sees it: a press on the bare skin puts it out,
    // the focus stays where it was.
    QTest::mouseClick(f.get(), Qt::LeftButton, {}, QPoint(120, 450));
    EXPECT_EQ(f->partie_marquee(), std::nullopt);
    EXPECT_EQ(f->partie_focalisee(), P::explorateur);
    EXPECT_EQ(image(), sans);
    touche(Qt::Key_Tab);
    EXPECT_EQ(f->partie_marquee(), P::banniere);
}

TEST_F(Clavier, ChooseACategoryAnEntryAndLaunchItByKeyboard)
{
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // the centre button
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // TOOLS, slot 3
    touche(Qt::Key_Right);
    ASSERT_EQ(f->partie_focalisee(), P::secteur_4);
    touche(Qt::Key_Space);
    EXPECT_EQ(texte(Controle::Label_categorie), QStringLiteral("Vie pratique"));
    ASSERT_EQ(f->liste()->count(), 2);
    EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), 1);
    // The list takes the focus, and the mark with it.
    EXPECT_EQ(f->partie_focalisee(), P::liste);
    EXPECT_EQ(f->partie_marquee(), P::liste);
    touche(Qt::Key_Down);
    touche(Qt::Key_Down);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
    plateforme.journal.clear();
    touche(Qt::Key_Return);
    ASSERT_EQ(qs(plateforme.lignes(ss("ouvrir"))).size(), 1);
    EXPECT_TRUE(qs(plateforme.lignes(ss("ouvrir")))[0].contains(QLatin1String("docs\\recettes")));
    // Back on the centre button, Enter presses it: sound, launch, pressed picture.
    touche(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(f->partie_focalisee(), P::bouton_central);
    plateforme.journal.clear();
    touche(Qt::Key_Return);
    EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), 1);
    EXPECT_EQ(qs(plateforme.lignes(ss("ouvrir"))).size(), 1);
    EXPECT_TRUE(f->controle(Controle::bouton_ouvrir_on)->isVisible());
}

TEST_F(Clavier, HelpModeShowsTheFocusedPartsEntry)
{
    touche(Qt::Key_F1);
    ASSERT_EQ(f->etat().mode_aide, 1);
    touche(Qt::Key_Tab);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Bouton Minimiser"));
    touche(Qt::Key_Tab);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Bouton d'Aide"));
    touche(Qt::Key_Tab);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Bouton quitter"));
    EXPECT_TRUE(f->controle(Controle::button_quitter)->isVisible());
    // Presses are suspended in help mode: Enter on quit does not quit.
    touche(Qt::Key_Return);
    EXPECT_TRUE(qs(plateforme.journal).isEmpty());
    EXPECT_TRUE(f->isVisible());
    touche(Qt::Key_Tab); // the lens
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Bouton Explorateur"));
    touche(Qt::Key_Tab);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Bannière Partenaire"));
    touche(Qt::Key_Tab); // HOME, slot 4: lit and explained
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Vie pratique"));
    EXPECT_TRUE(f->controle(Controle::Picture4)->isVisible());
    // The three displays take the focus in help mode, each with its entry.
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // the banner
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // the lens
    const struct {
        Partie partie;
        const char* titre;
    } affichages[] = {{P::quitter, "Bouton quitter"},   {P::aide, "Bouton d'Aide"},
                      {P::minimiser, "Bouton Minimiser"}, {P::liste, "Liste des fichiers"},
                      {P::categorie, "Affichage catégorie"}, {P::numero, "Numéro en cours"},
                      {P::panneau, "Descriptif fichier"}};
    for (const auto& a : affichages) {
        touche(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(f->partie_focalisee(), a.partie);
        EXPECT_EQ(f->partie_marquee(), a.partie);
        EXPECT_EQ(texte(Controle::label_nomdusoft), QString::fromUtf8(a.titre));
    }
    // Out of help mode a display takes no focus: it goes back to the list.
    touche(Qt::Key_Escape);
    EXPECT_EQ(f->etat().mode_aide, 0);
    EXPECT_EQ(f->partie_focalisee(), P::liste);
}

TEST_F(Clavier, LeavingHelpModeGivesBackTheCategoryAndCtrlSpaceKeepsTheEntry)
{
    f->activer_partie(P::secteur_4);
    QTRY_COMPARE(f->liste()->count(), 2);
    touche(Qt::Key_Down);
    touche(Qt::Key_Down);
    ASSERT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
    // Ctrl+Space would take the highlight off the entry whose record shows
    // and whose target the centre button launches: it is kept.
    touche(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f->liste()->selectedItems().size(), 1);
    EXPECT_EQ(f->liste()->currentRow(), 1);
    // Each entry tells a reader enough of its record to choose it.
    EXPECT_EQ(f->liste()->item(1)->data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Cuisine SA. Des recettes. Freeware. Langue : anglais."));
    for (Qt::Key sortie : {Qt::Key_F1, Qt::Key_Escape}) {
        touche(Qt::Key_F1);
        ASSERT_EQ(f->etat().mode_aide, 1);
        EXPECT_EQ(f->liste()->count(), 0);
        plateforme.journal.clear();
        touche(sortie);
        ASSERT_EQ(f->etat().mode_aide, 0);
        EXPECT_EQ(f->liste()->count(), 2);
        EXPECT_EQ(texte(Controle::Label_categorie), QStringLiteral("Vie pratique"));
        EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
        // The entry whose record shows is highlighted again, silently (no
        // tick: nobody chose it), and a reader hears its record with it.
        EXPECT_EQ(f->liste()->currentRow(), 1);
        EXPECT_EQ(f->liste()->selectedItems().size(), 1);
        EXPECT_TRUE(qs(plateforme.lignes(ss("son"))).isEmpty());
        EXPECT_EQ(f->liste()->item(1)->data(Qt::AccessibleDescriptionRole).toString(),
                  QStringLiteral("Cuisine SA. Des recettes. Freeware. Langue : anglais."));
        // Down moves on from it, not from the top.
        touche(Qt::Key_Up);
        EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Budget Facile"));
        touche(Qt::Key_Down);
        ASSERT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
    }
    // The help button too: its hidden panel shows the same record again.
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* aide = nullptr;
        for (int k = 0; k < w->childCount(); ++k)
            if (w->child(k)->text(QAccessible::Name) == QStringLiteral("Aide"))
                aide = w->child(k);
        ASSERT_TRUE(aide);
        aide->actionInterface()->doAction(QStringLiteral("Appuyer"));
        QTRY_COMPARE(f->etat().mode_aide, i == 0 ? 1 : 0);
    }
    EXPECT_EQ(f->liste()->count(), 2);
    EXPECT_EQ(texte(Controle::Label_categorie), QStringLiteral("Vie pratique"));
    EXPECT_TRUE(f->est_visible(Controle::zone_texte));
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
    EXPECT_EQ(f->liste()->currentRow(), 1);
    EXPECT_EQ(f->liste()->selectedItems().size(), 1);
}

// The core's held-key rows through Qt's events: the repeats come as presses
// alone, flagged or not, as X sends them once asked for detectable repeats.
TEST_F(Clavier, UneToucheTenueAgitUneFoisParAppuiDansLaFenetreQt)
{
    QWidget autre;
    autre.resize(10, 10);
    auto qt_touche = [](int code) {
        switch (code) {
        case touche_entree: return Qt::Key_Return;
        case touche_f1: return Qt::Key_F1;
        case touche_bas: return Qt::Key_Down;
        case touche_echap: return Qt::Key_Escape;
        default: return Qt::Key_unknown;
        }
    };
    for (const entree::essai::ScenarioClavier& s : entree::essai::scenarios_clavier()) {
        SCOPED_TRACE(s.quoi);
        f->activer_partie(P::secteur_4);
        QTRY_COMPARE(f->liste()->count(), 2);
        QTRY_COMPARE(f->partie_focalisee(), P::liste);
        plateforme.journal.clear();
        for (const entree::essai::EvenementTouche& e : s.evenements) {
            using G = entree::essai::EvenementTouche::Genre;
            if (e.genre == G::Perte) {
                QApplication::setActiveWindow(&autre);
                QCoreApplication::processEvents();
                QApplication::setActiveWindow(f.get());
                QCoreApplication::processEvents();
                continue;
            }
            QWidget* cible = f->focusWidget() ? f->focusWidget() : f.get();
            QKeyEvent k(e.genre == G::Appui ? QEvent::KeyPress : QEvent::KeyRelease, qt_touche(e.code),
                        Qt::NoModifier, QString(), e.repetee_systeme);
            QApplication::sendEvent(cible, &k);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(plateforme.lignes(ss("ouvrir")).size(), static_cast<size_t>(s.lancements));
        EXPECT_EQ(f->etat().mode_aide == 1, s.aide);
        if (f->etat().mode_aide == 1)
            touche(Qt::Key_Escape);
        ASSERT_EQ(f->etat().mode_aide, 0);
    }
}

TEST_F(Clavier, LeSurlignageNeQuittePasLEntreeDontLaFicheSAffiche)
{
    f->activer_partie(P::secteur_4);
    QTRY_COMPARE(f->liste()->count(), 2);
    ASSERT_EQ(f->liste()->currentRow(), -1);
    // The first End on a freshly filled list goes to the last entry.
    touche(Qt::Key_End);
    EXPECT_EQ(f->liste()->currentRow(), 1);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Recettes"));
    // A press below the last entry leaves the highlight where the record is.
    QWidget* vue = f->liste()->viewport();
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(10, vue->height() - 3));
    EXPECT_EQ(f->liste()->currentRow(), 1);
    EXPECT_EQ(f->liste()->selectedItems().size(), 1);
    EXPECT_EQ(f->partie_focalisee(), P::liste);
    // A press on an entry still chooses it.
    QTest::mouseClick(vue, Qt::LeftButton, {}, f->liste()->visualItemRect(f->liste()->item(0)).center());
    EXPECT_EQ(f->liste()->currentRow(), 0);
    EXPECT_EQ(texte(Controle::label_nomdusoft), QStringLiteral("Budget Facile"));
    // Home on a fresh list again goes to the first.
    f->activer_partie(P::secteur_4);
    QTRY_COMPARE(f->liste()->currentRow(), -1);
    touche(Qt::Key_Home);
    EXPECT_EQ(f->liste()->currentRow(), 0);
}

TEST_F(Clavier, UneMinuterieActiveQuiRecoitUnIntervalleSeRemetACompter)
{
    // Enabled with no interval it does not count; an interval given then
    // starts it, as on Windows.
    f->minuterie_intervalle(Minuterie::Timer2, 0);
    f->minuterie_activer(Minuterie::Timer2, true);
    EXPECT_FALSE(f->minuterie(Minuterie::Timer2)->isActive());
    EXPECT_TRUE(f->minuterie_active(Minuterie::Timer2));
    f->minuterie_intervalle(Minuterie::Timer2, 5000);
    EXPECT_TRUE(f->minuterie(Minuterie::Timer2)->isActive());
    EXPECT_EQ(f->minuterie(Minuterie::Timer2)->interval(), 5000);
    f->minuterie_activer(Minuterie::Timer2, false);
    EXPECT_FALSE(f->minuterie(Minuterie::Timer2)->isActive());
    f->minuterie_intervalle(Minuterie::Timer2, 300);
    EXPECT_FALSE(f->minuterie(Minuterie::Timer2)->isActive());
}

// ---- the tree a reader gets, in the process

QAccessibleInterface* enfant(QAccessibleInterface* w, const QString& nom)
{
    for (int i = 0; i < w->childCount(); ++i)
        if (w->child(i)->text(QAccessible::Name) == nom)
            return w->child(i);
    return nullptr;
}

QStringList noms(QAccessibleInterface* w)
{
    QStringList n;
    for (int i = 0; i < w->childCount(); ++i)
        n << w->child(i)->text(QAccessible::Name);
    return n;
}

TEST_F(Clavier, EveryPartIsInTheTreeNamedWithItsRoleStateAndAction)
{
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->role(), QAccessible::Window);
    EXPECT_EQ(noms(w), (QStringList{"Rubrique Vie pratique", "Rubrique Internet", "Rubrique Hardware",
                                    "Rubrique Création Multimédia", "Rubrique Zelvo / Magazine",
                                    "Rubrique Les Indispensables", "Rubrique Outils", "Bouton central", "Numéro 60",
                                    "Liste des fichiers", "Réduire", "Aide", "Quitter", "Explorateur du CD",
                                    "Bannière partenaire"}));
    for (int i = 0; i < w->childCount(); ++i) {
        QAccessibleInterface* c = w->child(i);
        EXPECT_EQ(c->parent(), w);
        EXPECT_EQ(w->indexOfChild(c), i);
        EXPECT_FALSE(c->state().invisible) << i;
        EXPECT_TRUE(w->rect().contains(c->rect())) << i;
        if (c->role() == QAccessible::Button || c->role() == QAccessible::CheckBox) {
            ASSERT_TRUE(c->actionInterface()) << i;
            EXPECT_EQ(c->actionInterface()->actionNames().value(0), QStringLiteral("Appuyer"));
            EXPECT_FALSE(c->text(QAccessible::Description).isEmpty());
        }
    }
    EXPECT_EQ(enfant(w, "Liste des fichiers")->role(), QAccessible::List);
    EXPECT_EQ(enfant(w, "Numéro 60")->role(), QAccessible::StaticText);

    // Help is a switch a reader hears on and off.
    EXPECT_EQ(enfant(w, "Aide")->role(), QAccessible::CheckBox);
    EXPECT_TRUE(enfant(w, "Aide")->state().checkable);

    // The focus moves to a painted part: the reader finds it focused.
    touche(Qt::Key_Tab);
    QAccessibleInterface* reduire = enfant(w, "Réduire");
    EXPECT_EQ(w->focusChild(), reduire);
    EXPECT_TRUE(reduire->state().focused);
}

TEST_F(Clavier, ActionsDoWhatPressesDoAndTheTreeFollows)
{
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    enfant(w, "Rubrique Vie pratique")->actionInterface()->doAction(QStringLiteral("Appuyer"));
    QTRY_COMPARE(f->liste()->count(), 2);
    // The list is named by its category, and so is the display that appears;
    // the centre button says what it will do, and to which program. Every
    // name is said once on the window.
    ASSERT_TRUE(enfant(w, "Liste : Vie pratique"));
    EXPECT_EQ(enfant(w, "Liste : Vie pratique")->role(), QAccessible::List);
    ASSERT_TRUE(enfant(w, "Catégorie affichée : Vie pratique"));
    EXPECT_TRUE(enfant(w, "Rubrique Vie pratique")->state().selected);
    EXPECT_EQ(noms(w).removeDuplicates(), 0) << noms(w).join(u'|').toStdString();
    // The flag is an image named by the language.
    ASSERT_TRUE(enfant(w, "Langue : français"));
    EXPECT_EQ(enfant(w, "Langue : français")->role(), QAccessible::Graphic);
    QAccessibleInterface* centre = enfant(w, "Lancer Budget Facile");
    ASSERT_TRUE(centre);
    plateforme.journal.clear();
    centre->actionInterface()->doAction(QStringLiteral("Appuyer"));
    QTRY_COMPARE(qs(plateforme.lignes(ss("ouvrir"))).size(), 1);
    EXPECT_TRUE(qs(plateforme.lignes(ss("ouvrir")))[0].contains(QLatin1String("prog\\budget.sh")));
    EXPECT_TRUE(centre->state().pressed);

    // The record panel joins the tree as one text once shown, and leaves it hidden.
    EXPECT_FALSE(noms(w).join(u'|').contains(QLatin1String("Budget Facile, Editions")));
    f->liste()->setCurrentRow(1);
    QTRY_VERIFY(noms(w).contains(QStringLiteral("Recettes, Cuisine SA. Des recettes. Freeware. Langue : anglais.")));
    EXPECT_TRUE(enfant(w, "Ouvrir Recettes"));
    EXPECT_EQ(noms(w).removeDuplicates(), 0) << noms(w).join(u'|').toStdString();
    enfant(w, "Aide")->actionInterface()->doAction(QStringLiteral("Appuyer"));
    QTRY_VERIFY(enfant(w, "Aide")->state().checked);
    enfant(w, "Aide")->actionInterface()->doAction(QStringLiteral("Appuyer"));
    QTRY_VERIFY(!enfant(w, "Aide")->state().checked);
    // Out of help mode by its button, the record shows again.
    QTRY_VERIFY(noms(w).contains(QStringLiteral("Recettes, Cuisine SA. Des recettes. Freeware. Langue : anglais.")));

    // The design captions of the hidden labels are nowhere.
    for (const QString& n : noms(w))
        EXPECT_FALSE(n.contains(QLatin1String("Nom du fichier")) || n.contains(QLatin1String("225")));

    plateforme.journal.clear();
    enfant(w, "Quitter")->actionInterface()->doAction(QStringLiteral("Appuyer"));
    QTRY_VERIFY(qs(plateforme.journal).contains(QStringLiteral("fin")));
}


// What the window tells the readers, as their bridge would get it: each
// event's kind and the name of what it is about.
std::vector<std::pair<QAccessible::Event, QString>>& entendus()
{
    static std::vector<std::pair<QAccessible::Event, QString>> e;
    return e;
}

void ecouter(QAccessibleEvent* e)
{
    QAccessibleInterface* i = e->accessibleInterface();
    entendus().emplace_back(e->type(), i ? i->text(QAccessible::Name) : QString());
}

struct Ecoute {
    Ecoute()
    {
        entendus().clear();
        QAccessible::installUpdateHandler(ecouter);
        QAccessible::setActive(true);
    }
    ~Ecoute() { QAccessible::installUpdateHandler(nullptr); }
    static bool a_entendu(QAccessible::Event type, const QString& debut)
    {
        for (const auto& [t, nom] : entendus())
            if (t == type && nom.startsWith(debut))
                return true;
        return false;
    }
};

TEST_F(Clavier, AnnouncementsAreSaidThenLeaveTheTreeAndALaunchSaysWhatItOpened)
{
    Ecoute ecoute;
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    touche(Qt::Key_F1);
    QTRY_VERIFY(Ecoute::a_entendu(QAccessible::ObjectShow, QStringLiteral("Mode aide activé.")));
    touche(Qt::Key_Escape);
    QTRY_VERIFY(Ecoute::a_entendu(QAccessible::ObjectShow, QStringLiteral("Mode aide désactivé.")));
    EXPECT_TRUE(enfant(w, "Mode aide désactivé."));
    // Heard, it leaves the window at the next change: a review of the
    // window does not end on it.
    touche(Qt::Key_Tab);
    QTRY_VERIFY(!enfant(w, "Mode aide désactivé."));
    EXPECT_TRUE(Ecoute::a_entendu(QAccessible::ObjectHide, QStringLiteral("Mode aide désactivé.")));
    for (int i = 0; i < w->childCount(); ++i)
        EXPECT_NE(w->child(i)->role(), QAccessible::Notification) << i;

    // A category chosen by keyboard, then Enter in the list at once: the
    // entry it launches is named.
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // the list
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // the centre button
    touche(Qt::Key_Backtab, Qt::ShiftModifier); // TOOLS, slot 3
    touche(Qt::Key_Right);
    ASSERT_EQ(f->partie_focalisee(), P::secteur_4);
    touche(Qt::Key_Space);
    ASSERT_EQ(f->partie_focalisee(), P::liste);
    entendus().clear();
    plateforme.journal.clear();
    touche(Qt::Key_Return);
    ASSERT_EQ(qs(plateforme.lignes(ss("ouvrir"))).size(), 1);
    QTRY_VERIFY(Ecoute::a_entendu(QAccessible::ObjectShow, QStringLiteral("Lancer Budget Facile")));

    // Tab away and back to the list: the highlighted entry is named, not
    // the list alone.
    touche(Qt::Key_Down);
    ASSERT_EQ(f->entree_choisie(), 1);
    touche(Qt::Key_Tab);
    touche(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(f->partie_focalisee(), P::liste);
    entendus().clear();
    touche(Qt::Key_Tab);
    entendus().clear();
    touche(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(Ecoute::a_entendu(QAccessible::Focus, QStringLiteral("Recettes")));
}

// The window's children are the core's reading, part for part, in and out
// of help mode: names, roles, descriptions and presence come from one place.
TEST_F(Clavier, TheChildrenAreTheCoresReadingInItsOrder)
{
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    const auto comparer = [&](const char* quand) {
        const std::vector<Partie> lues = parties_lues(f->contexte_lu());
        ASSERT_EQ(w->childCount(), static_cast<int>(lues.size())) << quand;
        for (size_t i = 0; i < lues.size(); ++i) {
            QAccessibleInterface* c = w->child(static_cast<int>(i));
            EXPECT_EQ(c->text(QAccessible::Name), qs(nom_lu(f->contexte_lu(), lues[i]))) << quand << " " << i;
            if (lues[i] != P::liste) {
                EXPECT_EQ(c->text(QAccessible::Description), qs(description_lue(f->contexte_lu(), lues[i])))
                    << quand << " " << i;
            }
            EXPECT_FALSE(c->state().invisible) << quand << " " << i;
        }
    };
    comparer("start");
    touche(Qt::Key_F1);
    QTRY_VERIFY(en_aide(f->contexte_lu().etat));
    comparer("help mode");
    touche(Qt::Key_Escape);
    enfant(w, "Rubrique Vie pratique")->actionInterface()->doAction(QStringLiteral("Appuyer"));
    QTRY_COMPARE(f->liste()->count(), 2);
    comparer("a category");
}

TEST_F(Clavier, APointFindsThePartThePointerWouldHit)
{
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    const auto en = [&](int x, int y) {
        const QPoint p = f->mapToGlobal(QPoint(x, y));
        QAccessibleInterface* i = w->childAt(p.x(), p.y());
        return i ? i->text(QAccessible::Name) : QString();
    };
    // The centre button lies within the sectors' boxes; the list is a
    // control of its own.
    EXPECT_EQ(en(592, 426), QStringLiteral("Bouton central"));
    EXPECT_EQ(en(593, 341), QStringLiteral("Rubrique Internet"));
    EXPECT_EQ(en(550, 150), QStringLiteral("Liste des fichiers"));
    EXPECT_EQ(en(5, 5), QString());
}

// ---- where a reader is told each part lies

// The real window laid out on a screen of some density (twips per pixel: 15
// is 96 dots per inch, 12 is 120, 10 is 144, 7.5 is 192).
struct Boites : ::testing::TestWithParam<double> {
    test::ArbreTemporaireQt arbre;
    PlateformeEnregistreuse plateforme;
    std::unique_ptr<Shapedform> f;

    Boites()
    {
        arbre.ecrire("zelvo/interface/interface.ini",
                     "[Num\xe9ro en cours]\r\nnumero=60\r\n[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu\r\n");
        plateforme.programme = ss(arbre.racine());
        plateforme.tpp = GetParam();
        plateforme.ecran = TailleReelle{1920 * GetParam(), 1080 * GetParam()};
        f = std::make_unique<Shapedform>(plateforme);
        EXPECT_TRUE(f->Form_Load());
    }
    ~Boites() override { f->hide(); }

    // Where the window shows a control, in its own pixels.
    QRect montre(Controle c)
    {
        QWidget* w = f->controle(c);
        return QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size());
    }
};

TEST_P(Boites, EveryPartsBoxIsWhereTheWindowShowsItsControl)
{
    int vus = 0;
    for (const DefinitionPartie& d : table_parties()) {
        if (d.zone != Zone::Controle)
            continue; // a hot area of the skin, which has no window of its own
        ++vus;
        EXPECT_EQ(qrect(boite_partie(f->contexte_lu(), d.id)), montre(*d.controle))
            << d.nom << " at " << GetParam() << " twips per pixel";
    }
    EXPECT_GT(vus, 0);
    // As the reader gets it, on the screen: the banner, which lies in the strip.
    QAccessibleInterface* banniere = nullptr;
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(f.get());
    for (int i = 0; i < w->childCount(); ++i)
        if (w->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("Bannière partenaire")))
            banniere = w->child(i);
    ASSERT_TRUE(banniere);
    QWidget* vue = f->controle(Controle::Picture9);
    EXPECT_EQ(banniere->rect(), QRect(vue->mapToGlobal(QPoint(0, 0)), vue->size()));
}

INSTANTIATE_TEST_SUITE_P(Densites, Boites, ::testing::Values(15.0, 12.0, 10.0, 7.5));

} // namespace
} // namespace dalmor
