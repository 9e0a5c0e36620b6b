// Banner listing, sorting, rotation and click-through, on a media tree in a
// temporary folder, with the recording platform and the in-memory window.

#include "state/testing/monde.h"
#include "banners/banniere.h"
#include "formats/bannieres.h"

#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "state/medias.h"
#include "state/vue_memoire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace dalmor {
namespace {

using test::ArbreTemporaire;
using test::cp1252;

// Each test gets a fresh temporary media tree whose root is the program folder, with an empty
// banner folder and the configuration path the click-through reads.
class Bannieres : public ::testing::Test, protected test::Monde {
protected:
    ArbreTemporaire arbre;
    std::string pub;

    Bannieres()
    {
        plateforme.programme = arbre.racine();
        pub = arbre.dossier(std::string("zelvo/interface/pub"));
        etat.chemin_ini = chemin_media(plateforme, std::string("zelvo\\interface\\interface.ini"));
    }

    // Every banner gets the same small content; only the names matter to the listing.
    void fichiers(const std::vector<std::string>& noms)
    {
        for (const std::string& n : noms)
            arbre.ecrire(std::string("zelvo/interface/pub/") + n, "GIF89a");
    }

    // Only slots 1..nb_pub, the ones lister_fichiers filled; slot 0 is never used.
    std::vector<std::string> emplacements() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= etat.nb_pub; ++i)
            out.push_back(etat.liste_pub[static_cast<size_t>(i)]);
        return out;
    }

    // The names given to the banner view, in order (folder checked and removed).
    std::vector<std::string> montrees() const
    {
        const std::string dossier = arbre.racine() + std::string("\\zelvo\\interface\\pub\\");
        std::vector<std::string> out;
        // Each banner call logs as "banniere " plus the path, hence the offset 9; with no listed
        // name the stripped part is empty.
        for (const std::string& l : vue.journal) {
            if (!l.starts_with(std::string("banniere ")))
                continue;
            const std::string chemin = l.substr(9);
            EXPECT_TRUE(chemin.starts_with(dossier)) << chemin;
            out.push_back(chemin.substr(std::min(dossier.size(), chemin.size())));
        }
        return out;
    }

    void ini(const std::string& texte)
    {
        arbre.ecrire(std::string("zelvo/interface/interface.ini"), cp1252(texte));
    }

    // The targets handed to the shell.
    std::vector<std::string> ouverts() const
    {
        std::vector<std::string> out;
        // Lines read "ouvrir " then the target, possibly followed by " | " and more, so the target
        // runs from offset 7 up to that separator.
        for (const std::string& l : plateforme.lignes(std::string("ouvrir")))
            out.push_back(l.substr(7, l.find(" | ") == std::string::npos ? std::string::npos : l.find(" | ") - 7));
        return out;
    }
};

std::vector<std::string> noms_numerotes(int n)
{
    std::vector<std::string> noms;
    // Padding below 10 keeps byte order equal to numeric order: b02.gif sorts before b10.gif.
    for (int i = 1; i <= n; ++i)
        noms.push_back(std::string("b") + (i < 10 ? "0" : "") + std::to_string(i) + ".gif");
    return noms;
}

// ---------------------------------------------------------------- listing

TEST_F(Bannieres, ShowsBannersInOrdinalOrderThenWraps)
{
    // In byte order upper case comes first, so B.gif leads a.gif.
    fichiers({std::string("a.gif"), std::string("c.gif"), std::string("B.gif")});
    demarrer_rotation(ctx);
    EXPECT_EQ(emplacements(), std::vector<std::string>({"B.gif", "a.gif", "c.gif"}));
    EXPECT_EQ(etat.nb_pub, 3);
    EXPECT_EQ(etat.index_pub, 2);
    EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer1));
    // Start-up showed slot 1; three ticks show slots 2, 3, then wrap to 1.
    for (int i = 0; i < 3; ++i)
        Timer1_Timer(ctx);
    EXPECT_EQ(montrees(), std::vector<std::string>({"B.gif", "a.gif", "c.gif", "B.gif"}));
    EXPECT_EQ(etat.fichier_pub, arbre.racine() + std::string("\\zelvo\\interface\\pub\\B.gif"));
}

TEST_F(Bannieres, ListsOnlyPlainFilesTheUserCanSee)
{
    // The pattern takes any extension or none, so the text files count too; the file inside the
    // subfolder does not.
    fichiers({std::string("x.gif"), std::string("lisezmoi.txt"), std::string("LISEZMOI"),
              std::string(".cache"), std::string("sous/dedans.gif")});
    // Links and pipes as a Linux disc or copy may hold them (Windows makes
    // links for administrators only).
#ifndef _WIN32
    fs::create_symlink(pub + "/x.gif", pub + "/lien.gif");
    fs::create_directory_symlink(pub + "/sous", pub + "/lien_dossier");
    fs::create_symlink(pub + "/absent.gif", pub + "/casse.gif");
    ASSERT_EQ(::mkfifo((pub + "/tube.gif").c_str(), 0600), 0);
#endif

    // lister_fichiers alone sorts only beyond 20 names, so the result is sorted here before
    // comparing.
    lister_fichiers(ctx, motif_bannieres(plateforme));
    std::vector<std::string> l = emplacements();
    std::sort(l.begin(), l.end());
    // A link to a file is the file as the user sees it; a broken link, a pipe,
    // a folder or a link to one, and a dot file are not banners.
#ifdef _WIN32
    EXPECT_EQ(l, std::vector<std::string>({"LISEZMOI", "lisezmoi.txt", "x.gif"}));
#else
    EXPECT_EQ(l, std::vector<std::string>({"LISEZMOI", "lien.gif", "lisezmoi.txt", "x.gif"}));
#endif
    // Slots past the listing stay empty, which Timer1_Timer relies on to wrap.
    for (size_t i = static_cast<size_t>(etat.nb_pub) + 1; i < etat.liste_pub.size(); ++i)
        EXPECT_TRUE(etat.liste_pub[i].empty());
}

TEST_F(Bannieres, ListingClearsTheSlotsOfAnEarlierListing)
{
    // A stale listing of three with slot 3 set; a new listing of one must empty it, or the
    // rotation would show a file gone from the folder.
    etat.nb_pub = 3;
    etat.liste_pub[1] = std::string("vieux.gif");
    etat.liste_pub[3] = std::string("autre.gif");
    fichiers({std::string("neuf.gif")});
    lister_fichiers(ctx, motif_bannieres(plateforme));
    EXPECT_EQ(etat.nb_pub, 1);
    EXPECT_EQ(etat.liste_pub[1], std::string("neuf.gif"));
    EXPECT_TRUE(etat.liste_pub[3].empty());
}

TEST_F(Bannieres, FolderNameMatchesWithoutRegardToCase)
{
    // The CD was authored on a case-insensitive system.
    fs::rename(arbre.racine() + "/zelvo/interface/pub", arbre.racine() + "/zelvo/interface/PUB");
    arbre.ecrire(std::string("zelvo/interface/PUB/un.gif"), "GIF89a");
    demarrer_rotation(ctx);
    EXPECT_EQ(emplacements(), std::vector<std::string>({"un.gif"}));
}

TEST_F(Bannieres, TwentyFilesAreAllKept)
{
    std::vector<std::string> noms = noms_numerotes(20);
    // Reversed so the expected order cannot come from the order the names were given in; at
    // exactly 20 nothing is cut.
    std::reverse(noms.begin(), noms.end());
    fichiers(noms);
    demarrer_rotation(ctx);
    EXPECT_EQ(emplacements(), noms_numerotes(20));
}

TEST_F(Bannieres, BeyondTwentyTheFirstTwentyInSortedOrderAreKept)
{
    // 25 names whose ordinal order differs from their numeric and
    // case-insensitive orders: upper case first, "10" before "9".
    std::vector<std::string> noms;
    for (int i = 1; i <= 22; ++i)
        noms.push_back(std::to_string(i) + ".gif");
    for (const char* n : {"Zeta.gif", "alpha.gif", "_x.gif"})
        noms.push_back(n);
    fichiers(noms);
    // Expected: byte order, then the first 20. Since '.' sorts before any digit the order is 1, 10
    // to 19, 2, 20, 21, 22, then 3 to 7 fill the twenty, so 8.gif, 9.gif, Zeta.gif, _x.gif and
    // alpha.gif are cut.
    std::vector<std::string> attendu = noms;
    std::sort(attendu.begin(), attendu.end(),
              [](const std::string& a, const std::string& b) { return a < b; });
    attendu.resize(20);
    // ordinal: "1.gif" < "10.gif" < ... < "19.gif" < "2.gif" ... ; "alpha" is cut
    ASSERT_EQ(attendu.front(), std::string("1.gif"));
    ASSERT_EQ(std::count(attendu.begin(), attendu.end(), "alpha.gif"), 0);

    demarrer_rotation(ctx);
    EXPECT_EQ(etat.nb_pub, 20);
    EXPECT_EQ(emplacements(), attendu);
}

TEST_F(Bannieres, EmptyOrMissingFolderGivesTheFolderItself)
{
    // Run once on the empty folder, then again with the folder removed; the state left by the
    // first run is cleared by lister_fichiers.
    for (bool dossier_present : {true, false}) {
        SCOPED_TRACE(dossier_present);
        if (!dossier_present)
            fs::remove_all(pub);
        vue.journal.clear();
        // Start-up shows slot 1, empty; each tick finds slot 2 empty, falls back to 1 and leaves
        // index_pub at 2: three empty names, and Timer1 still on.
        demarrer_rotation(ctx);
        EXPECT_EQ(etat.nb_pub, 0);
        Timer1_Timer(ctx);
        Timer1_Timer(ctx);
        EXPECT_EQ(montrees(), std::vector<std::string>({"", "", ""}));
        EXPECT_EQ(etat.index_pub, 2);
        EXPECT_TRUE(vue.minuterie_active(Minuterie::Timer1));
    }
}

TEST(TriRapide, SortsTheRangeByCodeUnitsOnly)
{
    std::array<std::string, 21> t;
    // Slots 2 to 10 get these names; slot 0 and the empty slot 1 lie outside the range sorted
    // below.
    const std::vector<std::string> avant{"zz", "b", "B", "10", "9", "a", "_", "É", "e"};
    for (size_t i = 0; i < avant.size(); ++i)
        t[static_cast<size_t>(i + 2)] = avant[i];
    t[0] = std::string("hors");
    // Sorting 3..10 by bytes gives 10, 9, B, _, a, b, e, then É, whose UTF-8 bytes are above any
    // ASCII one.
    tri_rapide(t, 3, 10); // "zz" at 2 stays where it is
    const std::vector<std::string> apres{"hors", "", "zz", "10", "9", "B", "_", "a", "b", "e", "É"};
    for (size_t i = 0; i < apres.size(); ++i)
        EXPECT_EQ(t[static_cast<size_t>(i)], apres[i]) << i;

    // Empty and one-element ranges leave everything in place.
    const auto copie = t;
    tri_rapide(t, 1, 0);
    tri_rapide(t, 5, 5);
    EXPECT_EQ(t, copie);
}

TEST(TriRapide, NamesThatReadAlikeStillHaveOneOrder)
{
    // Each bad byte reads as U+FFFD, and so does the character itself.
    const std::vector<std::string> noms{"\xEF\xBF\xBD", "\xFF", "\xFE", "a\xFE", "a\xFF"};
    // For each pair exactly one order holds when the names differ and neither when they are equal,
    // so avant_banniere is a strict total order even on these names.
    for (const std::string& a : noms)
        for (const std::string& b : noms)
            EXPECT_EQ(avant_banniere(a, b) || avant_banniere(b, a), a != b);
    std::array<std::string, 21> t;
    std::array<std::string, 21> u;
    // The same five names, forward in t and reversed in u, in slots 1 to 5: equal results show the
    // sorted order does not depend on the order given.
    for (size_t i = 0; i < noms.size(); ++i) {
        t[i + 1] = noms[i];
        u[i + 1] = noms[noms.size() - 1 - i];
    }
    tri_rapide(t, 1, 5);
    tri_rapide(u, 1, 5);
    EXPECT_EQ(t, u);
}

// ---------------------------------------------------------------- rotation

class Rotation : public Bannieres, public ::testing::WithParamInterface<int> {};

TEST_P(Rotation, EachTickShowsTheNextSlotAndWrapsAfterTheLast)
{
    // With n = 3, start-up plus seven ticks show b01, b02, b03 twice, then b01 and b02; with n =
    // 20 the wrap comes from the index passing nb_max_pub rather than from an empty slot.
    const int n = GetParam();
    fichiers(noms_numerotes(n));
    demarrer_rotation(ctx);
    for (int i = 0; i < 2 * n + 1; ++i)
        Timer1_Timer(ctx);
    std::vector<std::string> attendu;
    for (int i = 0; i < 2 * n + 2; ++i)
        attendu.push_back(noms_numerotes(n)[static_cast<size_t>(i % n)]);
    EXPECT_EQ(montrees(), attendu);
    // The slot on show is always index_pub - 1.
    EXPECT_EQ(etat.liste_pub[static_cast<size_t>(etat.index_pub - 1)], attendu.back());
}

INSTANTIATE_TEST_SUITE_P(Bannieres, Rotation, ::testing::Values(1, 3, 20));

// ---------------------------------------------------------------- click-through

constexpr auto ini_urls = "[Numéro en cours]\r\n"
                          "numero=60\r\n"
                          "[URL des bannières]\r\n"
                          "1=http://www.partenaire.fr/\r\n"
                          "2=root\\sites\\demo\\index.htm\r\n"
                          "3=Root\\sites\\demo\\index.htm\r\n"
                          "4=http://www.exemple.fr/une/adresse/bien/trop/longue/pour/le/tampon.html\r\n"
                          "6=rootXdoc/lisezmoi.txt\r\n";

TEST_F(Bannieres, PressRightAfterStartUpOpensTheFirstTarget)
{
    ini(ini_urls);
    fichiers(noms_numerotes(3));
    demarrer_rotation(ctx);
    // index_pub is 2 after start-up, so the key read is 1.
    ouvrir_url_banniere(ctx);
    // Two platform entries: the tick sound, then the one target handed over.
    EXPECT_EQ(plateforme.journal.size(), 2u);
    EXPECT_EQ(plateforme.journal.at(0),
              std::string("son ") + arbre.racine() + std::string("\\zelvo\\interface\\sons\\tick.wav"));
    EXPECT_EQ(ouverts(), std::vector<std::string>({"http://www.partenaire.fr/"}));
}

TEST_F(Bannieres, PressAfterAWrapOpensTheFirstTargetAgain)
{
    ini(ini_urls);
    fichiers(noms_numerotes(3));
    demarrer_rotation(ctx);
    for (int i = 0; i < 3; ++i)
        Timer1_Timer(ctx); // slots 2, 3, then 1 again
    // index_pub is back at 2, so key 1 is read again.
    ouvrir_url_banniere(ctx);
    EXPECT_EQ(ouverts(), std::vector<std::string>({"http://www.partenaire.fr/"}));
}

TEST_F(Bannieres, TargetOfTheBannerOnShow)
{
    ini(ini_urls);
    // The drive root that the root-prefixed targets are joined to.
    plateforme.lecteur = std::string("/media/cdrom/");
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
        // index_pub is one past the slot on show, and that slot number is the key
        // cible_banniere_montree reads.
        etat.index_pub = static_cast<int16_t>(c.affichee + 1);
        ouvrir_url_banniere(ctx);
        // The tick sounds on every press, even when nothing opens.
        EXPECT_EQ(plateforme.lignes(std::string("son")).size(), 1);
        if (c.cible) {
            EXPECT_EQ(ouverts(), std::vector<std::string>({std::string(c.cible)}));
        } else {
            EXPECT_TRUE(ouverts().empty());
        }
    }
}

TEST_F(Bannieres, MissingConfigurationOpensNothing)
{
    // No configuration file is written: every key reads as the default, so nothing is opened.
    fichiers(noms_numerotes(2));
    demarrer_rotation(ctx);
    ouvrir_url_banniere(ctx);
    EXPECT_EQ(plateforme.lignes(std::string("son")).size(), 1);
    EXPECT_TRUE(ouverts().empty());
}

TEST_F(Bannieres, PressInHelpModeDoesNothing)
{
    ini(ini_urls);
    fichiers(noms_numerotes(3));
    demarrer_rotation(ctx);
    // In help mode the press returns before the sound.
    etat.mode_aide = 1;
    ouvrir_url_banniere(ctx);
    EXPECT_TRUE(plateforme.journal.empty());
    // The rotation goes on in help mode.
    Timer1_Timer(ctx);
    // Start-up showed b01 and the one tick b02.
    EXPECT_EQ(montrees(), std::vector<std::string>({"b01.gif", "b02.gif"}));
}

} // namespace
} // namespace dalmor
