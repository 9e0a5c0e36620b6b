#include "formats/chemins.h"

#include "platform/testing/arbre_temporaire.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;


using namespace dalmor;
using dalmor::test::ArbreTemporaire;

namespace {

class CheminNatif : public ::testing::Test {
protected:
    void SetUp() override
    {
        arbre.ecrire("zelvo/interface/sons/tick.wav", "RIFF");
        arbre.ecrire("zelvo/explorateur/setup.exe", "MZ");
        arbre.ecrire("zelvo/interface/txt/text_00.txt", "x");
        // Two names equal but for case: the exact one wins, else the first
        // in code-unit order ("Double" before "double").
        arbre.ecrire("Double/a.txt", "a");
        arbre.ecrire("double/b.txt", "b");
    }
    std::string r(const std::string& relatif) const { return arbre.racine() + relatif; }
    // What a path of the tree comes out as: on Windows with its own
    // separator and the case as asked, the file system ignoring case.
    std::string sortie([[maybe_unused]] const std::string& demande, [[maybe_unused]] const std::string& attendu) const
    {
#ifdef _WIN32
        std::string s = r(demande);
        std::replace(s.begin(), s.end(), '/', '\\');
        return s;
#else
        return r(attendu);
#endif
    }

    ArbreTemporaire arbre;
};

TEST_F(CheminNatif, TrouveLesNomsSansEgardALaCasse)
{
    const struct {
        std::string demande;
        std::string attendu;
    } cas[] = {
        {"/zelvo/interface/sons/tick.wav", "/zelvo/interface/sons/tick.wav"},
        {"\\zelvo\\interface\\sons\\tick.wav", "/zelvo/interface/sons/tick.wav"},
        {"\\ZELVO\\Interface\\SONS\\Tick.WAV", "/zelvo/interface/sons/tick.wav"},
        {"\\zelvo\\explorateur\\Setup.EXE", "/zelvo/explorateur/setup.exe"},
        {"\\ZELVO\\INTERFACE\\", "/zelvo/interface/"},
        // the installer path joined after a drive root doubles the separator
        {"/\\Zelvo\\Explorateur\\setup.exe", "//zelvo/explorateur/setup.exe"},
        {"\\double\\b.txt", "/double/b.txt"},
        {"\\Double\\a.txt", "/Double/a.txt"},
        {"\\DOUBLE\\A.TXT", "/Double/a.txt"},
        // a missing component leaves the rest as written
        {"\\ZELVO\\absent\\Tick.WAV", "/zelvo/absent/Tick.WAV"},
        {"\\Zelvo\\Interface\\sons\\Absent.wav", "/zelvo/interface/sons/Absent.wav"},
        {"\\DOUBLE\\B.TXT", "/Double/B.TXT"},
    };
    for (const auto& c : cas) {
        const std::string natif = chemin_natif(r(c.demande));
        EXPECT_EQ(natif, sortie(c.demande, c.attendu)) << c.demande;
    }
    EXPECT_TRUE(fs::exists(chemin_natif(r("\\ZELVO\\explorateur\\SETUP.exe"))));
}

TEST_F(CheminNatif, CheminRelatifEtVide)
{
    const fs::path avant = fs::current_path();
    fs::current_path(arbre.racine());
#ifdef _WIN32
    EXPECT_EQ(chemin_natif("ZELVO/INTERFACE\\TXT\\TEXT_00.TXT"), "ZELVO\\INTERFACE\\TXT\\TEXT_00.TXT");
    EXPECT_TRUE(fs::exists(chemin_natif("ZELVO\\INTERFACE\\TXT\\TEXT_00.TXT")));
#else
    EXPECT_EQ(chemin_natif("ZELVO\\INTERFACE\\TXT\\TEXT_00.TXT"), "zelvo/interface/txt/text_00.txt");
    EXPECT_EQ(chemin_natif("absent\\x"), "absent/x");
#endif
    // A leading ':' would name Qt's embedded resources: it stays a relative
    // path of the file system, and a file of that name is found.
#ifndef _WIN32 // no ':' in a Windows file name
    arbre.ecrire(":Lisez-moi.txt", "x");
    EXPECT_EQ(chemin_natif(":"), "./:");
    EXPECT_EQ(chemin_natif(":\\qt-project.org"), "./:/qt-project.org");
    EXPECT_EQ(chemin_natif(":lisez-MOI.txt"), "./:Lisez-moi.txt");
    EXPECT_EQ(chemin_natif("./:x"), "./:x");
#endif
    fs::current_path(avant);
    EXPECT_EQ(chemin_natif(std::string()), std::string());
}

TEST(RacineMedia, DossierOrdinaireSansSeparateurFinal)
{
    ArbreTemporaire arbre;
    EXPECT_EQ(racine_media(arbre.racine()), arbre.racine());
    EXPECT_EQ(racine_media(arbre.racine() + "/"), arbre.racine());
#ifndef _WIN32
    EXPECT_EQ(racine_media("/"), "/");
#endif
}

#ifdef _WIN32
TEST(RacineMedia, RacineDuLecteur)
{
    ArbreTemporaire arbre;
    const std::string montage = point_de_montage(arbre.racine());
    ASSERT_EQ(montage.size(), 3u) << montage;
    EXPECT_EQ(montage.substr(1), ":\\");
    EXPECT_EQ(racine_media(montage), montage);
    EXPECT_EQ(racine_media(montage.substr(0, 2)), montage);
}
#else
TEST(RacineMedia, PointDeMontageGardeSonSeparateur)
{
    ArbreTemporaire arbre;
    const std::string montage = point_de_montage(arbre.racine());
    ASSERT_TRUE(montage.ends_with('/'));
    EXPECT_TRUE(arbre.racine().starts_with(montage));
    EXPECT_EQ(racine_media(montage), montage);
    EXPECT_EQ(point_de_montage("/"), "/");
    // a folder that does not exist yet belongs to its parent's file system
    EXPECT_EQ(point_de_montage(arbre.racine() + "/absent/x"), montage);
}
#endif

#ifndef _WIN32
// Folder names as discs and copies give them; each must lead to the folder
// itself, through the names the interface joins to it.
TEST(CheminFidele, NommeLeDossierLuiMeme)
{
    ArbreTemporaire arbre;
    const std::string base = arbre.racine();
    const struct {
        const char* nom;
        bool texte; // named by its own text
    } cas[] = {
        {"CD Zelvo n\xc2\xb0" "60 \xc3\xa9t\xc3\xa9", true}, // UTF-8
        {"ZELVO_\xe9T\xe9", false},                        // a Latin-1 label
        {"copie\\du cd", false},                           // a backslash
        {"\xe9\\\xff", false},
    };
    for (const auto& c : cas) {
        const std::string octets = base + '/' + c.nom;
        ASSERT_EQ(::mkdir(octets.c_str(), 0755), 0) << c.nom;
        const std::string marque = std::string(octets.c_str()) + "/zelvo";
        ASSERT_EQ(::mkdir(marque.c_str(), 0755), 0);

        const std::string chemin = chemin_fidele(octets);
        EXPECT_EQ(chemin == octets, c.texte) << chemin;
        EXPECT_EQ(chemin.find('\\'), std::string::npos) << chemin;
        // the same folder, by the name the toolkit will use
        struct stat vrai {}, vu {};
        ASSERT_EQ(::stat(octets.c_str(), &vrai), 0);
        ASSERT_EQ(::stat(chemin.c_str(), &vu), 0) << chemin;
        EXPECT_EQ(vu.st_ino, vrai.st_ino);
        EXPECT_TRUE(fs::is_directory(chemin_natif(chemin + "\\ZELVO")));
        // asked again: the same name, no new descriptor
        EXPECT_EQ(chemin_fidele(octets), chemin);
        // not a mount point: no final separator
        EXPECT_EQ(racine_media(chemin), chemin);
        EXPECT_EQ(point_de_montage(chemin), point_de_montage(arbre.racine()));
    }
}
#endif

TEST(CheminFidele, DossierDeLExecutable)
{
    // The folder of this test program, whatever its name.
    const std::string dossier = dossier_de_l_executable();
#ifdef _WIN32
    const char* programme = "dalmor_formats_tests.exe";
#else
    const char* programme = "dalmor_formats_tests";
#endif
    EXPECT_TRUE(fs::exists(chemin_fs(dossier) / programme)) << dossier;
}

TEST(EstUrl, SchemaDeDeuxCaracteresOuPlus)
{
    const struct {
        const char* cible;
        bool url;
    } cas[] = {
        {"http://www.zelvo.example/", true},
        {"https://zelvo.example", true},
        {"HTTP://ZELVO.EXAMPLE", true},
        {"mailto:redaction@zelvo.example", true},
        {"file:///cd/zelvo", true},
        {"ftp://ftp.zelvo.example/pub", true},
        {"c:\\program files\\zelvo", false},
        {"D:", false},
        {"/cd/zelvo/interface/txt", false},
        {"zelvo\\interface\\doc.txt", false},
        {"www.zelvo.example", false},
        {"1http://x", false},
        {"", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(est_url(c.cible), c.url) << c.cible;
}

} // namespace
