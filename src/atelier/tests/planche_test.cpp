// The proof sheet shows what the window shows: the hidden window the tool
// drives gives the same pixels as the interface's window on screen, and the
// PDF keeps them, one window pixel to a square of dots.

#include "atelier/planche.h"
#include "atelier/vitrine.h"

#include "atelier/tests/arbre_atelier.h"
#include "catalogue/catalogue.h"
#include "platform/plateforme_enregistreuse.h"
#include "platform/plateforme_qt.h"
#include "shell/shapedform.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <cstdio>

namespace dalmor::atelier {
namespace {

using namespace test;

// A category whose record shows every kind of thing: a price, a status, the
// French flag and the run pictogram; a second entry to scroll to.
void remplir(Arbre& arbre)
{
    arbre.ecrire("zelvo/interface/txt/text_00.txt",
                 windows(catalogue("Budget Familial", "S!F120!E!F", "D:\\zelvo\\prog\\lancer.sh",
                                   "Tenez vos comptes au centime près.")
                         + catalogue("Recettes", "CF!!O!A", "D:\\zelvo\\docs\\page.html", "Trois recettes.").mid(18)));
}

// Where the panel with its flag, the centre button and the list lie.
std::vector<QRect> zones(Shapedform& f)
{
    const auto place = [&](Controle c) {
        const QWidget* w = f.controle(c);
        return QRect(w->mapTo(&f, QPoint(0, 0)), w->size());
    };
    return {place(Controle::zone_texte) | place(Controle::english_flag_picture), place(Controle::bouton_lancer_on),
            place(Controle::Label_categorie) | place(Controle::List1)};
}

TEST(Planche, LaVitrineMontreCeQueMontreLaFenetre)
{
    Arbre arbre;
    remplir(arbre);

    // The interface's window, with its font stand-ins, shown, a record chosen
    // as a user does.
    installer_polices();
    PlateformeEnregistreuse plateforme;
    plateforme.programme = ss(arbre.racine());
    Shapedform fenetre(plateforme);
    fenetre.show();
    choisir_categorie(fenetre.contexte(), 4);
    fenetre.liste()->setCurrentRow(1);
    fenetre.liste()->setCurrentRow(0);
    QCoreApplication::processEvents();

    Vitrine vitrine(arbre.racine());
    vitrine.choisir_categorie(4);
    vitrine.choisir_entree(1);
    vitrine.choisir_entree(0);

    for (const QRect& zone : zones(fenetre)) {
        const QImage ecran = fenetre.grab(zone).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage planche = vitrine.image(zone).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(ecran, planche) << "zone " << zone.x() << "," << zone.y() << " " << zone.width() << "x"
                                  << zone.height();
    }
    fenetre.hide();
}

QStringList executer(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
}

TEST(Planche, LePdfGardeLesPixelsDeLaFenetre)
{
    Arbre arbre;
    remplir(arbre);
    QTemporaryDir sortie;
    const QString pdf = sortie.filePath(QStringLiteral("planche.pdf"));
    FILE* progression = std::tmpfile();
    ASSERT_TRUE(ecrire_planche(arbre.racine(), pdf, progression));

    // A line per category, then the count of pages: each category opens
    // one (its list and its records), then three pages of the 18 help entries.
    std::rewind(progression);
    QByteArray lignes;
    char tampon[512];
    while (std::fgets(tampon, sizeof tampon, progression))
        lignes += tampon;
    std::fclose(progression);
    EXPECT_TRUE(lignes.contains("planche : Vie pratique (zelvo/interface/txt/text_00.txt), 2 fiches\n")) << lignes.constData();
    EXPECT_TRUE(lignes.contains("8 fiches et 18 textes d'aide, 10 pages")) << lignes.constData();
    EXPECT_TRUE(executer(QStringLiteral("pdfinfo"), {pdf}).filter(QRegularExpression(QStringLiteral("^Pages: +10$"))).size() == 1);

    // The images of the PDF, as they are stored: the record's panel is on the
    // page of its category (the fourth of the wheel), at the window's own
    // size, its pixels within JPEG's small error of the window's.
    Vitrine vitrine(arbre.racine());
    vitrine.choisir_categorie(4);
    vitrine.choisir_entree(0);
    Shapedform& f = vitrine.fenetre();
    const auto place = [&](Controle c) {
        const QWidget* w = f.controle(c);
        return QRect(w->mapTo(&f, QPoint(0, 0)), w->size());
    };
    const QRect zone = (place(Controle::zone_texte) | place(Controle::french_flag_picture)
                        | place(Controle::english_flag_picture))
                           .adjusted(-6, -6, 6, 6);
    const QImage attendue = vitrine.image(zone).convertToFormat(QImage::Format_RGB32);
    executer(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("4"),
                                           QStringLiteral("-l"), QStringLiteral("4"), pdf,
                                           sortie.filePath(QStringLiteral("img"))});
    // JPEG blurs an edge by a few levels; another text, or none, changes
    // whole strokes of letters by far more.
    const auto pixels_faux = [](const QImage& a, const QImage& b) {
        int faux = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 64)
                    ++faux;
            }
        return faux;
    };
    bool trouvee = false;
    for (const QString& nom : QDir(sortie.path()).entryList({QStringLiteral("img-*.png")})) {
        const QImage image = QImage(sortie.filePath(nom)).convertToFormat(QImage::Format_RGB32);
        if (image.size() == attendue.size())
            trouvee = trouvee || pixels_faux(image, attendue) < attendue.width() * attendue.height() / 1000;
    }
    EXPECT_TRUE(trouvee);
}

// Every page says which issue, which day and which page of how many; each
// record gives its target, and one the checker finds fault with is marked
// with the finding.
TEST(Planche, EnTeteCibleEtConstats)
{
    Arbre arbre;
    remplir(arbre);
    // The second record's target, missing.
    arbre.effacer("zelvo/docs/page.html");
    QTemporaryDir sortie;
    const QString pdf = sortie.filePath(QStringLiteral("planche.pdf"));
    ASSERT_TRUE(ecrire_planche(arbre.racine(), pdf, nullptr));
    const QString date = QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    for (int page = 1; page <= 10; ++page) {
        const QString texte = executer(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                                    QStringLiteral("-l"), QString::number(page), pdf,
                                                                    QStringLiteral("-")})
                                  .join(QLatin1Char(' '));
        EXPECT_TRUE(texte.contains(QStringLiteral("page %1 / 10").arg(page))) << page << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("CD Zelvo n° 60"))) << page;
        EXPECT_TRUE(texte.contains(date)) << page;
        if (page != 4)
            continue;
        // The category of text_00.txt, fourth on the wheel.
        const QString serre = texte.simplified().remove(QLatin1Char(' '));
        EXPECT_TRUE(serre.contains(QStringLiteral("cible:D:\\zelvo\\prog\\lancer.sh"))) << texte.toStdString();
        EXPECT_TRUE(serre.contains(QStringLiteral("ligne10:erreur:lacible«D:\\zelvo\\docs\\page.html»"))) << texte.toStdString();
        EXPECT_FALSE(serre.contains(QStringLiteral("ligne2:"))) << texte.toStdString();
    }
}

} // namespace
} // namespace dalmor::atelier
