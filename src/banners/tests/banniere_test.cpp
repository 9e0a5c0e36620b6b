// Banner listing, sorting, rotation and click-through, on a media tree in a
// temporary folder, with the recording platform and the in-memory window.

#include "state/testing/monde.h"
#include "banners/banniere.h"

#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "state/medias.h"
#include "state/vue_memoire.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace dalmor {
namespace {

using test::ArbreTemporaire;
using test::cp1252;

class Bannieres : public ::testing::Test, protected test::Monde {
protected:
    ArbreTemporaire arbre;
    QString pub;

    Bannieres()
    {
        plateforme.programme = arbre.racine();
        pub = arbre.dossier(QStringLiteral("zelvo/interface/pub"));
        etat.chemin_ini = chemin_media(plateforme, QStringLiteral("zelvo\\interface\\interface.ini"));
    }

    void fichiers(const QStringList& noms)
    {
        for (const QString& n : noms)
            arbre.ecrire(QStringLiteral("zelvo/interface/pub/") + n, "GIF89a");
    }

    QStringList emplacements() const
    {
        QStringList out;
        for (int i = 1; i <= etat.nb_pub; ++i)
            out << etat.liste_pub[static_cast<size_t>(i)];
        return out;
    }

    // The names given to the banner view, in order (folder checked and removed).
    QStringList montrees() const
    {
        const QString dossier = arbre.racine() + QStringLiteral("\\zelvo\\interface\\pub\\");
        QStringList out;
        for (const QString& l : vue.journal) {
            if (!l.startsWith(QStringLiteral("banniere ")))
                continue;
            const QString chemin = l.mid(9);
            EXPECT_TRUE(chemin.startsWith(dossier)) << chemin.toStdString();
            out << chemin.mid(dossier.size());
        }
        return out;
    }

    void ini(const QString& texte)
    {
        arbre.ecrire(QStringLiteral("zelvo/interface/interface.ini"), cp1252(texte));
    }

    // The targets handed to the shell.
    QStringList ouverts() const
    {
        QStringList out;
        for (const QString& l : plateforme.lignes(QStringLiteral("ouvrir")))
            out << l.mid(7).section(QStringLiteral(" | "), 0, 0);
        return out;
    }
};

QStringList noms_numerotes(int n)
{
    QStringList noms;
    for (int i = 1; i <= n; ++i)
        noms << QStringLiteral("b%1.gif").arg(i, 2, 10, QLatin1Char('0'));
    return noms;
}

// ---------------------------------------------------------------- listing

TEST_F(Bannieres, ShowsBannersInOrdinalOrderThenWraps)
{
    fichiers({QStringLiteral("a.gif"), QStringLiteral("c.gif"), QStringLiteral("B.gif")});
    demarrer_rotation(ctx);
    EXPECT_EQ(emplacements(), QStringList({"B.gif", "a.gif", "c.gif"}));
    EXPECT_EQ(etat.nb_pub, 3);
    EXPECT_EQ(etat.index_pub, 2);
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer1));
    for (int i = 0; i < 3; ++i)
        Timer1_Timer(ctx);
    EXPECT_EQ(montrees(), QStringList({"B.gif", "a.gif", "c.gif", "B.gif"}));
    EXPECT_EQ(etat.fichier_pub, arbre.racine() + QStringLiteral("\\zelvo\\interface\\pub\\B.gif"));
}

TEST_F(Bannieres, ListsOnlyPlainFilesTheUserCanSee)
{
    fichiers({QStringLiteral("x.gif"), QStringLiteral("lisezmoi.txt"), QStringLiteral("LISEZMOI"),
              QStringLiteral(".cache"), QStringLiteral("sous/dedans.gif")});
    ASSERT_TRUE(QFile::link(pub + QStringLiteral("/x.gif"), pub + QStringLiteral("/lien.gif")));
    ASSERT_TRUE(QFile::link(pub + QStringLiteral("/sous"), pub + QStringLiteral("/lien_dossier")));
    ASSERT_TRUE(QFile::link(pub + QStringLiteral("/absent.gif"), pub + QStringLiteral("/casse.gif")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pub + QStringLiteral("/tube.gif")).constData(), 0600), 0);

    lister_fichiers(ctx, motif_bannieres(plateforme));
    QStringList l = emplacements();
    l.sort();
    // A link to a file is the file as the user sees it; a broken link, a pipe,
    // a folder or a link to one, and a dot file are not banners.
    EXPECT_EQ(l, QStringList({"LISEZMOI", "lien.gif", "lisezmoi.txt", "x.gif"}));
    for (size_t i = static_cast<size_t>(etat.nb_pub) + 1; i < etat.liste_pub.size(); ++i)
        EXPECT_TRUE(etat.liste_pub[i].isEmpty());
}

TEST_F(Bannieres, ListingClearsTheSlotsOfAnEarlierListing)
{
    etat.nb_pub = 3;
    etat.liste_pub[1] = QStringLiteral("vieux.gif");
    etat.liste_pub[3] = QStringLiteral("autre.gif");
    fichiers({QStringLiteral("neuf.gif")});
    lister_fichiers(ctx, motif_bannieres(plateforme));
    EXPECT_EQ(etat.nb_pub, 1);
    EXPECT_EQ(etat.liste_pub[1], QStringLiteral("neuf.gif"));
    EXPECT_TRUE(etat.liste_pub[3].isEmpty());
}

TEST_F(Bannieres, FolderNameMatchesWithoutRegardToCase)
{
    // The CD was authored on a case-insensitive system.
    QDir(arbre.racine() + QStringLiteral("/zelvo/interface")).rename(QStringLiteral("pub"), QStringLiteral("PUB"));
    arbre.ecrire(QStringLiteral("zelvo/interface/PUB/un.gif"), "GIF89a");
    demarrer_rotation(ctx);
    EXPECT_EQ(emplacements(), QStringList({"un.gif"}));
}

TEST_F(Bannieres, TwentyFilesAreAllKept)
{
    QStringList noms = noms_numerotes(20);
    std::reverse(noms.begin(), noms.end());
    fichiers(noms);
    demarrer_rotation(ctx);
    EXPECT_EQ(emplacements(), noms_numerotes(20));
}

TEST_F(Bannieres, BeyondTwentyTheFirstTwentyInSortedOrderAreKept)
{
    // 25 names whose ordinal order differs from their numeric and
    // case-insensitive orders: upper case first, "10" before "9".
    QStringList noms;
    for (int i = 1; i <= 22; ++i)
        noms << QStringLiteral("%1.gif").arg(i);
    noms << QStringLiteral("Zeta.gif") << QStringLiteral("alpha.gif") << QStringLiteral("_x.gif");
    fichiers(noms);
    QStringList attendu = noms;
    std::sort(attendu.begin(), attendu.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    attendu.resize(20);
    // ordinal: "1.gif" < "10.gif" < ... < "19.gif" < "2.gif" ... ; "alpha" is cut
    ASSERT_EQ(attendu.first(), QStringLiteral("1.gif"));
    ASSERT_FALSE(attendu.contains(QStringLiteral("alpha.gif")));

    demarrer_rotation(ctx);
    EXPECT_EQ(etat.nb_pub, 20);
    EXPECT_EQ(emplacements(), attendu);
}

TEST_F(Bannieres, EmptyOrMissingFolderGivesTheFolderItself)
{
    for (bool dossier_present : {true, false}) {
        SCOPED_TRACE(dossier_present);
        if (!dossier_present)
            QDir(pub).removeRecursively();
        vue.journal.clear();
        demarrer_rotation(ctx);
        EXPECT_EQ(etat.nb_pub, 0);
        Timer1_Timer(ctx);
        Timer1_Timer(ctx);
        EXPECT_EQ(montrees(), QStringList({"", "", ""}));
        EXPECT_EQ(etat.index_pub, 2);
        EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer1));
    }
}

TEST(TriRapide, SortsTheRangeByCodeUnitsOnly)
{
    std::array<QString, 21> t;
    const QStringList avant{"zz", "b", "B", "10", "9", "a", "_", "É", "e"};
    for (int i = 0; i < avant.size(); ++i)
        t[static_cast<size_t>(i + 2)] = avant[i];
    t[0] = QStringLiteral("hors");
    tri_rapide(t, 3, 10); // "zz" at 2 stays where it is
    const QStringList apres{"hors", "", "zz", "10", "9", "B", "_", "a", "b", "e", "É"};
    for (int i = 0; i < apres.size(); ++i)
        EXPECT_EQ(t[static_cast<size_t>(i)], apres[i]) << i;

    // Empty and one-element ranges leave everything in place.
    const auto copie = t;
    tri_rapide(t, 1, 0);
    tri_rapide(t, 5, 5);
    EXPECT_EQ(t, copie);
}

// ---------------------------------------------------------------- rotation

class Rotation : public Bannieres, public ::testing::WithParamInterface<int> {};

TEST_P(Rotation, EachTickShowsTheNextSlotAndWrapsAfterTheLast)
{
    const int n = GetParam();
    fichiers(noms_numerotes(n));
    demarrer_rotation(ctx);
    for (int i = 0; i < 2 * n + 1; ++i)
        Timer1_Timer(ctx);
    QStringList attendu;
    for (int i = 0; i < 2 * n + 2; ++i)
        attendu << noms_numerotes(n)[i % n];
    EXPECT_EQ(montrees(), attendu);
    // The slot on show is always index_pub - 1.
    EXPECT_EQ(etat.liste_pub[static_cast<size_t>(etat.index_pub - 1)], attendu.last());
}

INSTANTIATE_TEST_SUITE_P(Bannieres, Rotation, ::testing::Values(1, 3, 20));

// ---------------------------------------------------------------- click-through

constexpr auto ini_urls = u"[Numéro en cours]\r\n"
                          u"numero=60\r\n"
                          u"[URL des bannières]\r\n"
                          u"1=http://www.partenaire.fr/\r\n"
                          u"2=root\\sites\\demo\\index.htm\r\n"
                          u"3=Root\\sites\\demo\\index.htm\r\n"
                          u"4=http://www.exemple.fr/une/adresse/bien/trop/longue/pour/le/tampon.html\r\n"
                          u"6=rootXdoc/lisezmoi.txt\r\n";

TEST_F(Bannieres, PressRightAfterStartUpOpensTheFirstTarget)
{
    ini(QString::fromUtf16(ini_urls));
    fichiers(noms_numerotes(3));
    demarrer_rotation(ctx);
    ouvrir_url_banniere(ctx);
    EXPECT_EQ(plateforme.journal.size(), 2);
    EXPECT_EQ(plateforme.journal.value(0),
              QStringLiteral("son ") + arbre.racine() + QStringLiteral("\\zelvo\\interface\\sons\\tick.wav"));
    EXPECT_EQ(ouverts(), QStringList({"http://www.partenaire.fr/"}));
}

TEST_F(Bannieres, PressAfterAWrapOpensTheFirstTargetAgain)
{
    ini(QString::fromUtf16(ini_urls));
    fichiers(noms_numerotes(3));
    demarrer_rotation(ctx);
    for (int i = 0; i < 3; ++i)
        Timer1_Timer(ctx); // slots 2, 3, then 1 again
    ouvrir_url_banniere(ctx);
    EXPECT_EQ(ouverts(), QStringList({"http://www.partenaire.fr/"}));
}

TEST_F(Bannieres, TargetOfTheBannerOnShow)
{
    ini(QString::fromUtf16(ini_urls));
    plateforme.lecteur = QStringLiteral("/media/cdrom/");
    struct Cas {
        int affichee; // slot on show
        const char* cible; // nullptr: nothing opened
    };
    const Cas cas[] = {
        {1, "http://www.partenaire.fr/"},
        // the drive root of the program, the separator after "root" dropped
        {2, "/media/cdrom/sites\\demo\\index.htm"},
        // only lower-case "root" is a drive path
        {3, "Root\\sites\\demo\\index.htm"},
        // read into a 50-character buffer: 49 characters are left
        {4, "http://www.exemple.fr/une/adresse/bien/trop/longu"},
        // missing key: the default "fault", nothing opened
        {5, nullptr},
        // any fifth character is the separator
        {6, "/media/cdrom/doc/lisezmoi.txt"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.affichee);
        plateforme.journal.clear();
        etat.index_pub = static_cast<int16_t>(c.affichee + 1);
        ouvrir_url_banniere(ctx);
        EXPECT_EQ(plateforme.lignes(QStringLiteral("son")).size(), 1);
        if (c.cible) {
            EXPECT_EQ(ouverts(), QStringList({QString::fromUtf8(c.cible)}));
        } else {
            EXPECT_TRUE(ouverts().isEmpty());
        }
    }
}

TEST_F(Bannieres, MissingConfigurationOpensNothing)
{
    fichiers(noms_numerotes(2));
    demarrer_rotation(ctx);
    ouvrir_url_banniere(ctx);
    EXPECT_EQ(plateforme.lignes(QStringLiteral("son")).size(), 1);
    EXPECT_TRUE(ouverts().isEmpty());
}

TEST_F(Bannieres, PressInHelpModeDoesNothing)
{
    ini(QString::fromUtf16(ini_urls));
    fichiers(noms_numerotes(3));
    demarrer_rotation(ctx);
    etat.mode_aide = 1;
    ouvrir_url_banniere(ctx);
    EXPECT_TRUE(plateforme.journal.isEmpty());
    // The rotation goes on in help mode.
    Timer1_Timer(ctx);
    EXPECT_EQ(montrees(), QStringList({"b01.gif", "b02.gif"}));
}

} // namespace
} // namespace dalmor
