// The real window as a desktop user meets it, offscreen: drags with every
// button, double-clicks on every kind of control, the pointer shape over the
// skin, leaving and closing the window, the file list, the text of the panel,
// the empty banner strip and the edges of the skin.

#include "shell/shapedform.h"

#include "help/aide.h"
#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_qt.h"
#include "shell/art/art.h"
#include "shell/art/art_inclus.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace dalmor {
namespace {

using ArbreTemporaire = test::ArbreTemporaireQt;
constexpr auto cp1252 = &test::cp1252_qt;

constexpr QPoint peau_nue{120, 450};
constexpr QPoint centre{592, 426};
constexpr QPoint home{545, 362};
constexpr QPoint lentille{729, 249};
constexpr QPoint quitter{650, 170};
constexpr QPoint aide{645, 138};
constexpr QPoint bandeau{240, 550};

// Answers the explorer's question as a user does: the button that pressed the
// lens is let go over the box before the answer is given.
class PlateformeBoite : public PlateformeEnregistreuse {
public:
    QWidget* boite = nullptr;
    Qt::MouseButton bouton = Qt::LeftButton;
    Reponse message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) override
    {
        if (boite)
            QTest::mouseRelease(boite, bouton, {}, QPoint(5, 5));
        return PlateformeEnregistreuse::message(texte, titre, icone, boutons);
    }
};

class Bureau : public ::testing::Test {
protected:
    ArbreTemporaire arbre;
    PlateformeBoite plateforme;
    std::unique_ptr<Shapedform> f;

    Bureau()
    {
        arbre.ecrire_interface("0=https://www.example.org/zero\r\n1=https://www.example.org/un\r\n");
        arbre.ecrire("zelvo/interface/txt/text_00.txt",
                     cp1252(QStringLiteral("@Budget Facile\r\nEditions Exemple\r\nS!F100!E!F\r\nD:\\prog\\budget.sh\r\n"
                                           "\"Tenez vos comptes, simplement.\"\r\n"
                                           "\"@Agenda, notes, réveil et rappels de rendez-vous\"\r\nTemps Libre\r\n"
                                           "D!$20!O!Z\r\nD:\\agenda.html\r\nUn agenda\r\n")));
        arbre.dossier("zelvo/interface/pub");
        plateforme.programme = ss(arbre.racine());
        plateforme.ecran = TailleReelle{1280 * 15.0, 1024 * 15.0};
    }
    ~Bureau() override
    {
        if (f)
            f->hide();
    }

    void demarrer()
    {
        Reglages r;
        r.explorateur = ss(arbre.racine() + "/absent/explorer");
        r.dossier_explorateur = ss(arbre.racine() + "/absent/");
        f = std::make_unique<Shapedform>(plateforme, r);
        ASSERT_TRUE(f->Form_Load());
        plateforme.journal.clear();
    }
    bool visible(Controle c) { return !f->controle(c)->isHidden(); }
    // What lies at a window pixel, and that pixel in its coordinates.
    QWidget* sous(QPoint p)
    {
        QWidget* w = f->childAt(p);
        return w ? w : f.get();
    }
    // The pointer through the window system, at window pixels: the toolkit
    // finds the control under it, and makes a double-click of two clicks.
    QWindow* fenetre() { return f->windowHandle(); }
    void survoler(QPoint p) { QTest::mouseMove(fenetre(), p); }
    void cliquer(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(fenetre(), b, {}, p); }
    void double_cliquer(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseDClick(fenetre(), b, {}, p); }
    QImage ecran() { return f->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

// Any button drags the window from the bare skin, and only while it is held.
TEST_F(Bureau, EveryButtonDragsTheWindowUntilItsRelease)
{
    demarrer();
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(b);
        const QPoint avant = f->pos();
        QTest::mousePress(fenetre(), b, {}, peau_nue);
        QTest::mouseMove(fenetre(), peau_nue + QPoint(30, 20));
        EXPECT_EQ(f->pos(), avant + QPoint(30, 20));
        // the window is under the pointer again, at the place it was pressed
        QTest::mouseRelease(fenetre(), b, {}, peau_nue);
        const QPoint apres = f->pos();
        QTest::mouseMove(fenetre(), peau_nue + QPoint(60, 50));
        EXPECT_EQ(f->pos(), apres) << "the window no longer follows once the button is up";
    }
    EXPECT_TRUE(qs(plateforme.lignes(ss("ouvrir"))).isEmpty());
}

// A press on the lens answered Yes in the installation box: the button was
// let go over the box, so the window stays where it is.
TEST_F(Bureau, NoDragOnceTheButtonWasReleasedOverTheQuestion)
{
    demarrer();
    QWidget boite;
    boite.resize(50, 50);
    boite.show();
    plateforme.boite = &boite;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(b);
        plateforme.bouton = b;
        plateforme.journal.clear();
        const QPoint avant = f->pos();
        QTest::mousePress(fenetre(), b, {}, lentille);
        ASSERT_EQ(qs(plateforme.lignes(ss("message"))).size(), 1);
        EXPECT_TRUE(qs(plateforme.lignes(ss("ouvrir"))).value(0).contains("setup.exe"));
        QTest::mouseMove(fenetre(), lentille + QPoint(-100, 40));
        QTest::mouseMove(fenetre(), lentille + QPoint(-150, 60));
        EXPECT_EQ(f->pos(), avant);
    }
}

struct CasDoubleClic {
    const char* quoi;
    QPoint ou;
    int sons;
    int ouvertures;
};

// A double-click counts once on the pictures and the skin; in the list it
// launches the current record wherever it lands.
TEST_F(Bureau, ADoubleClickCountsOnce)
{
    demarrer();
    cliquer(home); // Vie pratique: two entries
    QListWidget* l = f->liste();
    const QPoint liste = f->controle(Controle::List1)->pos();
    const QPoint entree = liste + l->viewport()->mapTo(l, l->visualItemRect(l->item(0)).center());
    const QRect fenetre_liste = l->viewport()->geometry().translated(liste);
    const QPoint vide(fenetre_liste.left() + 40, fenetre_liste.bottom() - 4);
    ASSERT_EQ(f->childAt(vide), l->viewport());
    ASSERT_FALSE(l->itemAt(l->viewport()->mapFrom(f.get(), vide)));
    const CasDoubleClic cas[] = {
        {"banner", bandeau, 1, 1},
        {"centre button", centre, 1, 1},
        {"entry of the list", entree, 1, 1}, // the first click shows the record, with its tick
        {"empty part of the list", vide, 0, 1},
        {"sector", {593, 341}, 1, 0},
    };
    for (const CasDoubleClic& c : cas) {
        SCOPED_TRACE(c.quoi);
        plateforme.journal.clear();
        double_cliquer(c.ou);
        EXPECT_EQ(qs(plateforme.lignes(ss("son"))).size(), c.sons);
        EXPECT_EQ(qs(plateforme.lignes(ss("ouvrir"))).size(), c.ouvertures);
        // What the empty part launches is the current record.
        if (c.ou == vide && c.ouvertures == 1) {
            EXPECT_TRUE(qs(plateforme.lignes(ss("ouvrir"))).value(0).contains("budget.sh"));
        }
    }

    // The help button, lit under the pointer: help mode goes on and stays on.
    survoler(aide);
    ASSERT_TRUE(visible(Controle::button_aide));
    double_cliquer(aide);
    EXPECT_EQ(f->etat().mode_aide, 1);
    double_cliquer(aide);
    EXPECT_EQ(f->etat().mode_aide, 0);
}

// Only the left button chooses in the list; the others do nothing there and
// do not drag the window either.
TEST_F(Bureau, OnlyTheLeftButtonSelectsInTheList)
{
    demarrer();
    cliquer(home);
    plateforme.journal.clear();
    QListWidget* l = f->liste();
    const QPoint p = l->viewport()->mapTo(f.get(), l->visualItemRect(l->item(1)).center());
    const QPoint avant = f->pos();
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        cliquer(p, b);
        double_cliquer(p, b);
        QTest::mousePress(fenetre(), b, {}, p);
        QTest::mouseMove(fenetre(), p - QPoint(0, 10));
        QTest::mouseRelease(fenetre(), b, {}, p - QPoint(0, 10));
    }
    EXPECT_TRUE(l->selectedItems().isEmpty());
    EXPECT_EQ(f->pos(), avant);
    EXPECT_TRUE(qs(plateforme.journal).isEmpty()) << qs(plateforme.journal).join('\n').toStdString();
    cliquer(p);
    EXPECT_EQ(l->currentRow(), 1);
}

// Rows as a list box of the period draws them: whole rows only, each entry
// drawn whole from the same place whether chosen or not, cut by the box
// rather than shortened.
TEST_F(Bureau, TheListShowsWholeRowsAndWholeEntries)
{
    demarrer();
    cliquer(home);
    QListWidget* l = f->liste();
    const int ligne = l->visualItemRect(l->item(0)).height();
    ASSERT_GT(ligne, 0);
    EXPECT_EQ(l->viewport()->height() % ligne, 0);
    EXPECT_GT(l->viewport()->height(), l->height() - ligne);

    // Where the text's ink lies in a row: the pixels far from the row's background.
    const auto encre = [&](int rang) {
        const QRect r = l->visualItemRect(l->item(rang));
        const QImage image = l->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        const QColor fond = image.pixelColor(0, 0);
        QRect boite;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.green() - fond.green()) + qAbs(c.red() - fond.red()) > 200)
                    boite |= QRect(x, y, 1, 1);
            }
        return std::pair{boite, l->viewport()->width()};
    };
    for (int rang : {0, 1}) {
        SCOPED_TRACE(rang);
        l->clearSelection();
        const QRect libre = encre(rang).first;
        l->setCurrentRow(rang);
        const QRect choisie = encre(rang).first;
        ASSERT_FALSE(libre.isEmpty());
        EXPECT_EQ(libre.left(), choisie.left()) << "drawn from the same place";
        EXPECT_EQ(libre.right(), choisie.right()) << "and as far";
    }
    // The long entry runs on to the box's edge; an ellipsis would end short of it.
    const auto [longue, largeur] = encre(1);
    EXPECT_GE(longue.right(), largeur - 2);
}

// Every text of the panel wraps within what the panel shows of its label.
TEST_F(Bureau, PanelTextsWrapWithinTheVisiblePanel)
{
    demarrer();
    QWidget* panneau = f->controle(Controle::zone_texte);
    for (const DefinitionAide& d : table_aide()) {
        SCOPED_TRACE(d.nom);
        afficher_aide(f->contexte(), d.id, texte_aide(indication_f1));
        for (Controle c : labels_aide) {
            auto* label = static_cast<QLabel*>(f->controle(c));
            if (label->parentWidget() != panneau || label->text().isEmpty())
                continue;
            const QRect place = label->fontMetrics().boundingRect(
                label->contentsRect(), Qt::TextWordWrap | int(label->alignment()), label->text());
            EXPECT_LE(label->x() + place.right(), panneau->width() - 1) << definition(c).nom;
        }
    }
}

// The pointer leaving the window is a move over the bare skin.
TEST_F(Bureau, LeavingTheWindowDarkensTheLitButton)
{
    demarrer();
    survoler(quitter);
    ASSERT_TRUE(visible(Controle::button_quitter));
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(f.get(), &sortie);
    EXPECT_FALSE(visible(Controle::button_quitter));
}

// A lit picture that vanishes while the pointer moves on to the bare skin can
// leave its arrow on the window; the skin shows its own shape all the same,
// and takes the help and icon shapes when help mode comes and goes.
TEST_F(Bureau, TheSkinShowsItsOwnPointerShape)
{
    demarrer();
    QWindow* w = fenetre();
    ASSERT_TRUE(w);
    const auto aller = [&](QPoint p) {
        QCursor::setPos(f->mapToGlobal(p));
        survoler(p);
    };
    aller(peau_nue + QPoint(5, 5)); // the toolkit drops a move to where the pointer already is
    aller(quitter);
    ASSERT_TRUE(visible(Controle::button_quitter));
    aller(peau_nue);
    ASSERT_FALSE(visible(Controle::button_quitter));
    EXPECT_EQ(w->cursor(), f->cursor());

    f->Form_KeyDown(112, 0); // F1
    EXPECT_EQ(w->cursor().shape(), Qt::WhatsThisCursor);
    aller(quitter);
    aller(peau_nue + QPoint(3, 2));
    EXPECT_EQ(w->cursor().shape(), Qt::WhatsThisCursor);

    aller(quitter);
    aller(peau_nue);
    f->Form_KeyDown(27, 0); // Esc: the icon pointer
    EXPECT_EQ(f->forme_pointeur(), 4);
    EXPECT_EQ(w->cursor(), f->cursor());
}

// The window manager closes the window (its close button, or Alt+F4 kept for
// itself): the exit steps run with their cues, then the window unloads.
TEST_F(Bureau, ClosedByTheWindowManagerItQuitsWithTheCues)
{
    demarrer();
    f->close();
    const QStringList sons = qs(plateforme.lignes(ss("son")));
    ASSERT_EQ(sons.size(), 2);
    EXPECT_TRUE(sons[0].endsWith("sortiea.wav"));
    EXPECT_TRUE(sons[1].endsWith("sortieb.wav"));
    EXPECT_EQ(qs(plateforme.journal).last(), QStringLiteral("attendre 2000"));
    EXPECT_EQ(f->regions().liberees.size(), 10);
    EXPECT_FALSE(f->isVisible());
}

// With no banner to show, the strip shows the skin's window for the banners,
// not its boxes' plain colours.
TEST_F(Bureau, AnEmptyBannerFolderShowsTheSkinsStrip)
{
    for (const bool texte : {false, true}) {
        SCOPED_TRACE(texte ? "a file that is no image" : "no file");
        if (texte)
            arbre.ecrire("zelvo/interface/pub/lisez-moi.txt", "pas une image");
        demarrer();
        const QImage vu = ecran();
        const QImage peau = peau_incluse().convertToFormat(QImage::Format_ARGB32);
        for (QPoint p : {bandeau, bandeau + QPoint(-200, -20), bandeau + QPoint(220, 25)})
            EXPECT_EQ(vu.pixel(p), peau.pixel(p)) << p.x() << "," << p.y();
        f.reset();
    }
}

// Without a compositor the outline clips the window and the skin is drawn
// opaque to its edge: a partly covered edge pixel keeps its own colour rather
// than darkening. With one, the skin is drawn with its alpha.
TEST_F(Bureau, EdgesWithAndWithoutACompositor)
{
    demarrer();
    EXPECT_FALSE(f->testAttribute(Qt::WA_TranslucentBackground));
    const QImage vu = ecran();
    const QImage peau = peau_incluse().convertToFormat(QImage::Format_ARGB32);
    int bords = 0;
    for (int y = 0; y < peau.height(); ++y)
        for (int x = 0; x < peau.width(); ++x) {
            const QRgb p = peau.pixel(x, y);
            if (qAlpha(p) == 0 || qAlpha(p) == 255 || !f->mask().contains(QPoint(x, y)))
                continue;
            ++bords;
            const QRgb v = vu.pixel(x, y);
            ASSERT_LE(qAbs(qRed(v) - qRed(p)) + qAbs(qGreen(v) - qGreen(p)) + qAbs(qBlue(v) - qBlue(p)), 6)
                << x << "," << y;
        }
    EXPECT_GT(bords, 100);
    f.reset();

    plateforme.compositeur = true;
    demarrer();
    EXPECT_TRUE(f->testAttribute(Qt::WA_TranslucentBackground));
}

} // namespace
} // namespace dalmor
