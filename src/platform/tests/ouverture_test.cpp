#include "platform/ouverture.h"

#include "formats/chemins.h"
#include "platform/testing/arbre_temporaire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

using namespace dalmor;
using dalmor::test::ArbreTemporaire;

namespace {

// Catalogue and configuration text that a shell would read as commands (on
// Windows, only what its file names can hold).
const std::string noms_hostiles[] = {
    "x; touch owned", "$(touch owned)", "`id`", "-rf", "--help",
#ifdef _WIN32
    "a b & c ^ d", "%COMSPEC%", "'quote",
#else
    "a b & c | d > e", "'\"quote",
#endif
};

// A program as each system knows one: by its extension on Windows, by its
// mode bits elsewhere.
#ifdef _WIN32
const std::string suffixe_programme = ".exe";
#else
const std::string suffixe_programme;
#endif

// A path as the choice gives it back: with the system's own separator.
std::string natif(std::string chemin)
{
#ifdef _WIN32
    std::replace(chemin.begin(), chemin.end(), '/', '\\');
#endif
    return chemin;
}

// What names one file: on Windows the case of a path does not matter, and
// the choice keeps it as asked.
std::string cle(std::string chemin)
{
#ifdef _WIN32
    for (char& c : chemin)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
#endif
    return chemin;
}

class ChoisirOuverture : public ::testing::Test {
protected:
    void SetUp() override
    {
        programme = executable("zelvo/progs/demo");
        document = natif(arbre.ecrire("zelvo/docs/lisez-moi.txt", "texte"));
        dossier = natif(arbre.dossier("zelvo/docs"));
    }
    std::string executable(const std::string& relatif)
    {
        const std::string chemin = arbre.ecrire(relatif + suffixe_programme, "#!/bin/sh\nexit 0\n");
        fs::permissions(chemin, fs::perms::owner_exec, fs::perm_options::add);
        return natif(chemin);
    }

    ArbreTemporaire arbre;
    std::string programme, document, dossier;
};

TEST_F(ChoisirOuverture, GenreSelonLaCible)
{
    const std::string racine = arbre.racine();
    const struct {
        std::string cible;
        Ouverture::Genre genre;
        std::string attendu;
    } cas[] = {
        {"http://www.zelvo.example/", Ouverture::Url, "http://www.zelvo.example/"},
        {"mailto:redaction@zelvo.example", Ouverture::Url, "mailto:redaction@zelvo.example"},
        {"www.zelvo.example", Ouverture::Url, "http://www.zelvo.example"},
        {programme, Ouverture::Executable, programme},
        {racine + "\\ZELVO\\Progs\\DEMO" + suffixe_programme, Ouverture::Executable, programme},
        {document, Ouverture::Bureau, document},
        {racine + "\\zelvo\\DOCS\\Lisez-Moi.TXT", Ouverture::Bureau, document},
        {dossier, Ouverture::Bureau, dossier},
        {racine + "\\ZELVO\\docs\\", Ouverture::Bureau, dossier},
        {racine + "/zelvo/absent.exe", Ouverture::Rien, ""},
        {"c:\\program files\\Zelvo\\Explorateur\\explorer.exe", Ouverture::Rien, ""},
        {"", Ouverture::Rien, ""},
        {"   ", Ouverture::Rien, ""},
        {document + std::string(1, '\0') + "; touch owned", Ouverture::Bureau, document},
        {std::string(1, '\0') + document, Ouverture::Rien, ""},
    };
    for (const auto& c : cas) {
        const Ouverture o = choisir_ouverture(c.cible);
        EXPECT_EQ(o.genre, c.genre) << c.cible;
        EXPECT_EQ(cle(o.cible), cle(c.attendu)) << c.cible;
    }
}

// Each hostile name exists as a file; the choice names exactly that file, by
// its absolute path, so no word of it can be taken as a command or an option.
TEST_F(ChoisirOuverture, NomsHostilesNeNommentQueLeurFichier)
{
    for (const std::string& nom : noms_hostiles) {
        const std::string doc = natif(arbre.ecrire("docs/" + nom, "texte"));
        const std::string prog = executable("progs/" + nom);
        const Ouverture o_doc = choisir_ouverture(doc);
        EXPECT_EQ(o_doc.genre, Ouverture::Bureau) << nom;
        EXPECT_EQ(o_doc.cible, doc);
        const Ouverture o_prog = choisir_ouverture(prog);
        EXPECT_EQ(o_prog.genre, Ouverture::Executable) << nom;
        EXPECT_EQ(o_prog.cible, prog);
        EXPECT_TRUE(fs::path(o_prog.cible).is_absolute());
    }
    EXPECT_FALSE(fs::exists(arbre.racine() + "/docs/owned"));
    EXPECT_FALSE(fs::exists(arbre.racine() + "/progs/owned"));
}

TEST_F(ChoisirOuverture, NomRelatifCommencantParUnTiretDevientAbsolu)
{
    const std::string prog = executable("-n");
    const fs::path avant = fs::current_path();
    fs::current_path(arbre.racine());
    const Ouverture o = choisir_ouverture("-n" + suffixe_programme);
    fs::current_path(avant);
    EXPECT_EQ(o.genre, Ouverture::Executable);
    EXPECT_EQ(o.cible, prog);
}

// A record written for Windows names "name.exe": Linux runs the Linux program
// of the same name beside it, if the folder holds one; Windows runs what the
// record names, and never a Linux script.
TEST_F(ChoisirOuverture, ProgrammeWindowsEtSonVoisinLinux)
{
    const auto fichier = [&](const std::string& relatif, bool programme) {
        const std::string chemin = arbre.ecrire(relatif, programme ? "#!/bin/sh\nexit 0\n" : "MZ");
        if (programme)
            fs::permissions(chemin, fs::perms::owner_exec, fs::perm_options::add);
        return natif(chemin);
    };
    const std::string r = arbre.racine();
    const std::string budget_exe = fichier("budget/lancer.exe", false);
    const std::string budget_sh = fichier("budget/lancer.sh", true);
    const std::string setup_exe = fichier("setup/SETUP.EXE", false);
    const std::string setup_linux = fichier("setup/setup", true);
    fichier("setup/setup.sh", true); // the name without extension comes first
    const std::string seul = fichier("seul/jeu.exe", false);
    const std::string batch_linux = fichier("batch/outil", true);
    fichier("batch/outil.bat", false);
    const std::string sans_exe_sh = fichier("sans/lancer.sh", true);
    const std::string muet_exe = fichier("muet/lancer.exe", false);
    // Not a program here (no exec bit); Windows, which has none, never asks.
    const std::string muet_sh = fichier("muet/lancer.sh", false);
#ifdef _WIN32
    const std::string voisin_muet = muet_sh;
#else
    const std::string voisin_muet;
#endif
    const std::string texte = fichier("texte/notes.txt", false);
    fichier("texte/notes", true);
    const struct {
        std::string cible;
        Ouverture::Genre genre_linux;
        std::string sous_linux;
        std::string voisin; // what voisin_linux finds, on every system
    } cas[] = {
        {r + "\\budget\\lancer.exe", Ouverture::Executable, budget_sh, budget_sh},
        {r + "\\BUDGET\\LANCER.EXE", Ouverture::Executable, budget_sh, budget_sh},
        {r + "\\setup\\setup.exe", Ouverture::Executable, setup_linux, setup_linux},
        {r + "\\seul\\jeu.exe", Ouverture::Bureau, seul, ""},
        {r + "\\batch\\outil.bat", Ouverture::Executable, batch_linux, batch_linux},
        {r + "\\sans\\lancer.exe", Ouverture::Executable, sans_exe_sh, sans_exe_sh},
        {r + "\\muet\\lancer.exe", Ouverture::Bureau, muet_exe, voisin_muet},
        {r + "\\texte\\notes.txt", Ouverture::Bureau, texte, ""},
        {r + "\\budget\\lancer.sh", Ouverture::Executable, budget_sh, ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(cle(voisin_linux(chemin_natif(c.cible))), cle(c.voisin)) << c.cible;
        const Ouverture o = choisir_ouverture(c.cible);
#ifdef _WIN32
        // Windows opens the very file named, or nothing when it is missing.
        const std::string nomme = chemin_natif(c.cible);
        if (fs::exists(chemin_fs(nomme)))
            EXPECT_EQ(cle(o.cible), cle(nomme)) << c.cible;
        else
            EXPECT_EQ(o.genre, Ouverture::Rien) << c.cible;
#else
        EXPECT_EQ(o.genre, c.genre_linux) << c.cible;
        EXPECT_EQ(o.cible, c.sous_linux) << c.cible;
#endif
    }
}

// Every launch runs in "c:\\": on Windows the root of the system's drive, on
// Linux the user's home.
TEST(DossierLancement, RacineDuSystemeOuDossierPersonnel)
{
    const std::string d = dossier_lancement();
#ifdef _WIN32
    ASSERT_EQ(d.size(), 3u) << d;
    EXPECT_EQ(d.substr(1), ":\\");
    EXPECT_EQ(dossier_de_travail(d), d);
#else
    EXPECT_EQ(d, dossier_personnel());
#endif
}

TEST_F(ChoisirOuverture, DossierDeTravail)
{
#ifdef _WIN32
    EXPECT_EQ(dossier_de_travail("c:\\"), "c:\\");
#else
    // a drive path means nothing here
    EXPECT_EQ(dossier_de_travail("c:\\"), dossier_personnel());
#endif
    EXPECT_EQ(dossier_de_travail("C:\\program files\\zelvo\\explorateur\\"), dossier_personnel());
    EXPECT_EQ(dossier_de_travail(""), dossier_personnel());
    EXPECT_EQ(dossier_de_travail(arbre.racine() + "/absent"), dossier_personnel());
    EXPECT_EQ(dossier_de_travail(document), dossier_personnel());
    EXPECT_EQ(cle(dossier_de_travail(arbre.racine() + "\\ZELVO\\Docs")), cle(dossier));
}

} // namespace
