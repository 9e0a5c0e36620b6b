// The proof sheet shows what the window shows: the hidden window the tool
// drives gives the same pixels as the interface's window on screen, and the
// PDF keeps them, one window pixel to a square of dots.

#include "atelier/planche.h"
#include "atelier/signets_pdf.h"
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
#include <QPainter>
#include <QPdfWriter>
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

// The PDF's bookmarks as a reader's side panel shows them: "page title",
// children indented.
QStringList signets(const QString& pdf)
{
    QStringList l;
    int profondeur = 0;
    static const QRegularExpression element(QStringLiteral("<item page=\"(\\d+)\">(.*)</item>"));
    for (const QString& ligne : executer(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                                                      QStringLiteral("-q"), QStringLiteral("-stdout"), pdf})) {
        if (ligne.startsWith(QStringLiteral("<outline")))
            ++profondeur;
        else if (ligne.startsWith(QStringLiteral("</outline")))
            --profondeur;
        else if (const QRegularExpressionMatch m = element.match(ligne); m.hasMatch() && profondeur > 0)
            l << QString(2 * (profondeur - 1), u' ') + m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    return l;
}

int page_du_signet(const QStringList& signets, const QString& titre)
{
    for (const QString& s : signets)
        if (s.trimmed().section(QLatin1Char(' '), 1) == titre)
            return s.trimmed().section(QLatin1Char(' '), 0, 0).toInt();
    return 0;
}

QString texte_page(const QString& pdf, int page)
{
    return executer(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                  QString::number(page), pdf, QStringLiteral("-")})
        .join(QLatin1Char(' '));
}

TEST(Planche, LePdfGardeLesPixelsDeLaFenetre)
{
    Arbre arbre;
    remplir(arbre);
    QTemporaryDir sortie;
    const QString pdf = sortie.filePath(QStringLiteral("planche.pdf"));
    FILE* progression = std::tmpfile();
    ASSERT_TRUE(ecrire_planche(arbre.racine(), pdf, progression));

    // A line per category, then the count of pages: the summary, then the
    // categories two pictures to a row, each on a row of its own (8 records,
    // 7 lists: 9 rows), then the 18 help entries (9 rows): 7 pages.
    std::rewind(progression);
    QByteArray lignes;
    char tampon[512];
    while (std::fgets(tampon, sizeof tampon, progression))
        lignes += tampon;
    std::fclose(progression);
    EXPECT_TRUE(lignes.contains("planche : Vie pratique (zelvo/interface/txt/text_00.txt), 2 fiches\n")) << lignes.constData();
    EXPECT_TRUE(lignes.contains("8 fiches et 18 textes d'aide, 7 pages")) << lignes.constData();
    EXPECT_TRUE(executer(QStringLiteral("pdfinfo"), {pdf}).filter(QRegularExpression(QStringLiteral("^Pages: +7$"))).size() == 1);

    // The images of the PDF, as they are stored: the record's panel is on the
    // page of its category (the fourth of the wheel), at the window's own
    // size: its background (shared by the records, in JPEG) and over it the
    // pixels its texts change, kept whole, with the mask that says which.
    const int page = page_du_signet(signets(pdf), QStringLiteral("Vie pratique (text_00.txt)"));
    ASSERT_EQ(page, 3);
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
    const QStringList p{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    executer(QStringLiteral("pdfimages"), QStringList{QStringLiteral("-png")} + p + QStringList{pdf, sortie.filePath(QStringLiteral("img"))});
    // "num type width height ..." for each image of the page.
    struct Stockee {
        QString type;
        QImage image;
    };
    std::vector<Stockee> images;
    for (const QString& l : executer(QStringLiteral("pdfimages"), QStringList{QStringLiteral("-list")} + p + QStringList{pdf}).mid(2)) {
        const QStringList champs = l.simplified().split(QLatin1Char(' '));
        if (champs.size() < 5)
            continue;
        const QString fichier = sortie.filePath(QStringLiteral("img-%1.png").arg(champs[1].toInt(), 3, 10, QLatin1Char('0')));
        images.push_back({champs[2], QImage(fichier).convertToFormat(QImage::Format_RGB32)});
    }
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
    for (size_t k = 0; k + 2 < images.size(); ++k) {
        const QImage& fond = images[k].image;
        const QImage& texte = images[k + 1].image;
        const QImage& masque = images[k + 2].image;
        if (fond.size() != attendue.size() || texte.size() != attendue.size() || images[k + 2].type != u"mask")
            continue;
        // An explicit mask paints where its samples are 0.
        QImage vue = fond;
        int gardes = 0;
        for (int y = 0; y < vue.height(); ++y)
            for (int x = 0; x < vue.width(); ++x)
                if (qGray(masque.pixel(x, y)) < 128) {
                    vue.setPixel(x, y, texte.pixel(x, y));
                    ++gardes;
                }
        // The texts change some pixels, far from all.
        EXPECT_GT(gardes, 0);
        EXPECT_LT(gardes, vue.width() * vue.height() / 2);
        trouvee = trouvee || pixels_faux(vue, attendue) < attendue.width() * attendue.height() / 1000;
    }
    EXPECT_TRUE(trouvee);
}

// Bookmarks added to a file of Qt's PDF writer: nested, each to its page,
// read back by another reader with no complaint; a file that is not one the
// tool wrote, or that has bookmarks already, is left alone.
TEST(Planche, SignetsAjoutesAuPdf)
{
    QTemporaryDir sortie;
    const QString chemin = sortie.filePath(QStringLiteral("trois.pdf"));
    {
        QPdfWriter pdf(chemin);
        QPainter p(&pdf);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                pdf.newPage();
            p.drawText(100, 100, QStringLiteral("page %1").arg(page));
        }
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    f.close();
    std::vector<Signet> arbre{{.titre = QStringLiteral("Été"), .page = 1},
                              {.titre = QStringLiteral("Rubrique"), .page = 2,
                               .enfants = {{.titre = QStringLiteral("n° 1"), .page = 2}, {.titre = QStringLiteral("n° 2"), .page = 3}},
                               .ouvert = false}};
    const QByteArray avec = avec_signets(octets, arbre);
    ASSERT_FALSE(avec.isEmpty());
    EXPECT_TRUE(avec.startsWith(octets)); // an update after the writer's file, which stays whole
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(avec);
    f.close();
    EXPECT_EQ(signets(chemin), (QStringList{QStringLiteral("1 Été"), QStringLiteral("2 Rubrique"), QStringLiteral("  2 n° 1"),
                                            QStringLiteral("  3 n° 2")}));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {chemin});
    info.waitForFinished(60000);
    EXPECT_TRUE(info.readAllStandardError().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages: +3"))));

    EXPECT_TRUE(avec_signets(avec, arbre).isEmpty());
    EXPECT_TRUE(avec_signets("ce n'est pas un PDF", arbre).isEmpty());
    EXPECT_TRUE(avec_signets(octets, {{.titre = QStringLiteral("trop loin"), .page = 4}}).isEmpty());
}

// The summary page opens the sheet: the month's counts and what no record
// shows (here a banner too big for the strip); every page says which issue,
// which day and which page of how many; each record gives its target whole,
// and one the checker finds fault with is marked with the finding; the
// bookmarks lead to each category and each finding.
TEST(Planche, SommaireEnTeteCibleConstatsEtSignets)
{
    Arbre arbre;
    remplir(arbre);
    // The second record's target, missing; a banner wider than the strip; a
    // catalogue saved in UTF-8, a finding on the file, not its record.
    arbre.effacer("zelvo/docs/page.html");
    arbre.ecrire("zelvo/interface/pub/1_a.png", png(600, 52));
    arbre.ecrire("zelvo/interface/txt/text_03.txt", catalogue(QStringLiteral("Création")).toUtf8());
    QTemporaryDir sortie;
    const QString pdf = sortie.filePath(QStringLiteral("planche.pdf"));
    ASSERT_TRUE(ecrire_planche(arbre.racine(), pdf, nullptr));
    const QString date = QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));

    const QStringList s = signets(pdf);
    const int vie_pratique = page_du_signet(s, QStringLiteral("Vie pratique (text_00.txt)"));
    EXPECT_EQ(vie_pratique, 3) << s.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s.value(0), QStringLiteral("1 Sommaire"));
    // Under the summary, what no record shows: the missing page is a
    // banner's target too.
    EXPECT_TRUE(s.value(1).startsWith(QStringLiteral("  1 zelvo/interface/interface.ini:9: erreur: bannière 2")))
        << s.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(s.value(2).startsWith(QStringLiteral("  1 zelvo/interface/pub/1_a.png: avertissement: image de 600 x 52")))
        << s.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(s.value(3).startsWith(QStringLiteral("  1 zelvo/interface/txt/text_03.txt:2: erreur: fichier en UTF-8")))
        << s.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("  3 n° 2 Recettes — ligne 10 : erreur : la cible « D:\\zelvo\\docs\\page.html »"));
    })) << s.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(page_du_signet(s, QStringLiteral("Textes d'aide")), 4);

    for (int page = 1; page <= 7; ++page) {
        const QString texte = texte_page(pdf, page);
        EXPECT_TRUE(texte.contains(QStringLiteral("page %1 / 7").arg(page))) << page << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("CD Zelvo n° 60"))) << page;
        EXPECT_TRUE(texte.contains(date)) << page;
    }
    const QString sommaire = texte_page(pdf, 1).simplified().replace(QStringLiteral("\uFB01"), QStringLiteral("fi"));
    for (const QString& attendu :
         {QStringLiteral("Sommaire — CD Zelvo n° 60"),
          QStringLiteral("7 rubriques, 8 fiches, 2 bannières, 4 sons : 3 erreurs, 1 avertissement"),
          QStringLiteral("zelvo/interface/txt/text_03.txt:2: erreur: fichier en UTF-8"),
          QStringLiteral("Vie pratique (zelvo/interface/txt/text_00.txt) : 2 fiches, 1 erreur, 0 avertissement — page 3"),
          QStringLiteral("zelvo/interface/pub/1_a.png: avertissement: image de 600 x 52 pixels, plus grande que le bandeau")})
        EXPECT_TRUE(sommaire.contains(attendu)) << attendu.toStdString() << "\n" << sommaire.toStdString();
    // What a record shows is in its category's pages, not the summary's.
    EXPECT_FALSE(sommaire.contains(QStringLiteral("ligne 10"))) << sommaire.toStdString();

    // The category of text_00.txt, fourth on the wheel: targets whole, the
    // finding beside its record.
    const QString texte = texte_page(pdf, vie_pratique);
    const QString serre = texte.simplified().remove(QLatin1Char(' '));
    EXPECT_TRUE(serre.contains(QStringLiteral("cible:D:\\zelvo\\prog\\lancer.sh"))) << texte.toStdString();
    EXPECT_TRUE(serre.contains(QStringLiteral("ligne10:erreur:lacible«D:\\zelvo\\docs\\page.html»"))) << texte.toStdString();
    EXPECT_FALSE(serre.contains(QStringLiteral("ligne2:"))) << texte.toStdString();
}

} // namespace
} // namespace dalmor::atelier
