// The Windows platform, run under Windows (or Wine): message texts and
// styles, the instance test, the media root, which sound files the player is
// given, and programs started through the shell.
#include "platform/plateforme_windows.h"

#include "formats/chemins.h"
#include "formats/onde.h"
#include "platform/ouverture.h"
#include "platform/testing/arbre_temporaire.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

using namespace dalmor;
using dalmor::test::ArbreTemporaire;

namespace {

std::string u32(std::uint32_t v)
{
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return b;
}
std::string u16(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A PCM wave file of 16000 bytes a second (8 kHz, 16-bit, mono) announcing
// `annonce` bytes of sound and holding `donnees` of them.
std::string onde(std::uint32_t annonce, std::uint32_t donnees)
{
    return "RIFF" + u32(36 + annonce) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000)
           + u16(2) + u16(16) + "data" + u32(annonce) + std::string(donnees, '\0');
}

std::wstring nom_de_test(const char* nom)
{
    return L"Local\\dalmor-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + large(nom);
}

std::string minuscules(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

// The lines of the file a started marker program writes, once it is there:
// its working folder, then its command line. Bounded: empty when it never
// came.
std::vector<std::string> attendre_marque(const std::string& chemin)
{
    for (int i = 0; i < 300; ++i) {
        std::ifstream f(chemin_fs(chemin), std::ios::binary);
        if (f) {
            std::vector<std::string> lignes;
            std::string l;
            while (std::getline(f, l)) {
                if (!l.empty() && l.back() == '\r')
                    l.pop_back();
                lignes.push_back(l);
            }
            if (lignes.size() >= 2)
                return lignes;
        }
        ::Sleep(100);
    }
    return {};
}

} // namespace

// Message texts come with carriage returns; the box is given CR LF, and the
// French text in UTF-16.
TEST(PlateformeWindows, TexteDesMessages)
{
    const struct {
        std::string texte;
        std::wstring attendu;
    } cas[] = {
        {"L'explorateur de CD Zelvo\rn'est pas encore install\xC3\xA9 dans votre ordinateur\rVoulez vous "
         "l'installer ?",
         L"L'explorateur de CD Zelvo\r\nn'est pas encore install\u00e9 dans votre ordinateur\r\nVoulez vous "
         L"l'installer ?"},
        {"Le CD Zelvo a d\xC3\xA9j\xC3\xA0 \xC3\xA9t\xC3\xA9 lanc\xC3\xA9",
         L"Le CD Zelvo a d\u00e9j\u00e0 \u00e9t\u00e9 lanc\u00e9"},
        {"a\r\nb", L"a\r\nb"},
        {"a\nb", L"a\r\nb"},
        {"a\r\rb\r", L"a\r\n\r\nb\r\n"},
        {"", L""},
        // A byte that is no UTF-8 shows as the replacement character, not as
        // the end of the text.
        {"Caf\xE9 ok", L"Caf\uFFFD ok"},
        {"1 \xE2\x82\xAC", L"1 \u20ac"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texte_de_message(c.texte), c.attendu) << c.texte;
    EXPECT_EQ(titre_de_message(""), L"Dalmor");
    EXPECT_EQ(titre_de_message("Erreur !"), L"Erreur !");
    EXPECT_EQ(titre_de_message("L'interface est d\xC3\xA9j\xC3\xA0 lanc\xC3\xA9"
                               "e"),
              L"L'interface est d\u00e9j\u00e0 lanc\u00e9e");
    EXPECT_EQ(etroit(large("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC")), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
}

// The boxes' buttons and icons, as the system numbers them.
TEST(PlateformeWindows, StyleDesMessages)
{
    const struct {
        Icone icone;
        Boutons boutons;
        unsigned style;
    } cas[] = {
        {Icone::Aucune, Boutons::Ok, 0},
        {Icone::Avertissement, Boutons::Ok, 48}, // exclamation mark
        {Icone::Erreur, Boutons::Ok, 16},        // error
        {Icone::Stop, Boutons::OuiNon, 20},      // Yes and No, stop sign
        {Icone::Aucune, Boutons::OuiNon, 4},
    };
    for (const auto& c : cas)
        EXPECT_EQ(style_de_message(c.icone, c.boutons), c.style)
            << static_cast<int>(c.icone) << " " << static_cast<int>(c.boutons);
}

// The first holds the name for its life; any later one finds it taken, until
// the first has gone.
TEST(PlateformeWindows, InstancePrecedente)
{
    const std::wstring nom = nom_de_test("instance");
    {
        PlateformeWindows premiere(dossier_de_l_executable(), nom);
        EXPECT_FALSE(premiere.instance_precedente());
        EXPECT_FALSE(premiere.instance_precedente()); // asked again: still the first
        PlateformeWindows seconde(dossier_de_l_executable(), nom);
        EXPECT_TRUE(seconde.instance_precedente());
        EXPECT_TRUE(seconde.instance_precedente());
        PlateformeWindows autre(dossier_de_l_executable(), nom_de_test("autre"));
        EXPECT_FALSE(autre.instance_precedente());
    }
    PlateformeWindows apres(dossier_de_l_executable(), nom);
    EXPECT_FALSE(apres.instance_precedente());
    // Given up while it lives on (its exit cue playing): the name is free.
    apres.rendre_instance();
    PlateformeWindows suivante(dossier_de_l_executable(), nom);
    EXPECT_FALSE(suivante.instance_precedente());
    // The name of the interface itself: one per session, and a valid name.
    EXPECT_EQ(nom_instance_par_defaut().rfind(L"Local\\dalmor-", 0), 0u);
}

// The media root is the program's folder, with its separator only at the root
// of a drive; the drive root is that of the program's drive.
TEST(PlateformeWindows, RacineDesMedias)
{
    const struct {
        const char* dossier;
        const char* programme;
        const char* lecteur;
    } cas[] = {
        {"D:\\", "D:\\", "D:\\"},
        {"C:\\Copie CD", "C:\\Copie CD", "C:\\"},
        {"C:\\Copie CD\\", "C:\\Copie CD", "C:\\"},
        {"E:\\CD\\zelvo\\..", "E:\\CD", "E:\\"},
    };
    for (const auto& c : cas) {
        const PlateformeWindows p(c.dossier, nom_de_test("racine"));
        EXPECT_EQ(p.dossier_programme(), c.programme) << c.dossier;
        EXPECT_EQ(p.racine_lecteur(), c.lecteur) << c.dossier;
    }
    // By default: the folder of the running program, on its drive.
    const PlateformeWindows p;
    EXPECT_EQ(minuscules(p.dossier_programme()), minuscules(racine_media(dossier_de_l_executable())));
    ASSERT_EQ(p.racine_lecteur().size(), 3u);
    EXPECT_EQ(p.racine_lecteur().substr(1), ":\\");
    EXPECT_EQ(minuscules(p.dossier_programme().substr(0, 3)), minuscules(p.racine_lecteur()));
}

// Only a wave file that can be read to its end reaches the player; it is
// found by a path with the CD's separators and letter case, and any name.
TEST(PlateformeWindows, SonsDonnesAuLecteur)
{
    ArbreTemporaire arbre;
    arbre.ecrire("zelvo/interface/sons/tick.wav", onde(1600, 1600));
    arbre.ecrire("zelvo/interface/sons/\xC3\xA9t\xC3\xA9.wav", onde(32000, 32000));
    arbre.ecrire("zelvo/interface/sons/casse.wav", "RIFF\x01\x02garbage");
    arbre.ecrire("zelvo/interface/sons/coupe.wav", onde(16000, 100));
    arbre.ecrire("zelvo/interface/sons/vide.wav", "");
    arbre.dossier("zelvo/interface/sons/dossier.wav");
    // Beyond the size cap, though its header is sound: a sparse file.
    const std::string geant = arbre.ecrire("zelvo/interface/sons/geant.wav",
                                           onde(static_cast<std::uint32_t>(taille_onde_max), 0));
    fs::resize_file(chemin_fs(geant), static_cast<std::uintmax_t>(taille_onde_max) + 64);

    const std::string sons = arbre.racine() + "\\ZELVO\\Interface\\sons\\";
    const auto tick = son_jouable(sons + "TICK.WAV");
    ASSERT_TRUE(tick.has_value());
    EXPECT_EQ(tick->duree_ms, 100);
    EXPECT_TRUE(fs::equivalent(fs::path(tick->chemin), chemin_fs(arbre.racine() + "/zelvo/interface/sons/tick.wav")));
    const auto ete = son_jouable(sons + "\xC3\xA9t\xC3\xA9.wav");
    ASSERT_TRUE(ete.has_value());
    EXPECT_EQ(ete->duree_ms, 2000);
    EXPECT_NE(ete->chemin.find(L"\u00e9t\u00e9.wav"), std::wstring::npos);

    for (const char* f : {"casse.wav", "coupe.wav", "vide.wav", "dossier.wav", "geant.wav", "absent.wav"})
        EXPECT_FALSE(son_jouable(sons + f).has_value()) << f;
    EXPECT_FALSE(son_jouable("").has_value());
    EXPECT_FALSE(son_jouable(arbre.racine() + "\\absent\\tick.wav").has_value());
}

// Cues in quick succession, good and broken, with or without an audio
// device: no hang, and the wait for a cue ends, whatever the cue.
TEST(PlateformeWindows, SonsSansFauteNiAttente)
{
    ArbreTemporaire arbre;
    arbre.ecrire("zelvo/interface/sons/tick.wav", onde(1600, 1600));
    arbre.ecrire("zelvo/interface/sons/casse.wav", "RIFF\x01\x02garbage");
    const std::string sons = arbre.racine() + "\\ZELVO\\interface\\sons\\";
    {
        PlateformeWindows p(arbre.racine(), nom_de_test("sons"));
        p.attendre_son(2000); // nothing asked for yet
        for (const char* f : {"Tick.wav", "absent.wav", "casse.wav", "tick.wav", "tick.wav"})
            p.jouer_son(sons + f);
        for (const char* f : {"tick.wav", "casse.wav", "absent.wav", ""}) {
            p.jouer_son(sons + f);
            p.attendre_son(2000);
        }
        p.jouer_son(sons + "tick.wav");
    }
    // Gone while its player works: nothing left behind plays or hangs.
    ::Sleep(200);
}

// A program with a name the command interpreter would read as commands,
// started through the shell: it runs itself, with no argument, in the
// working folder asked for, else in the user's profile folder.
TEST(PlateformeWindows, OuvrirLanceLeProgramme)
{
    const std::string marqueur = dossier_de_l_executable() + "\\MARQUEUR.EXE";
    ASSERT_TRUE(fs::is_regular_file(chemin_fs(marqueur))) << marqueur;
    ArbreTemporaire arbre;
    const std::string travail = arbre.dossier("Travail");
    // (No "%" in it: Wine's shell, unlike Windows', reads %NAME% in a file
    // name as the variable's value.)
    const std::string nom = "a b & c ^ d (x) \xC3\xA9";
    fs::create_directories(chemin_fs(arbre.racine() + "/progs"));
    fs::copy_file(chemin_fs(marqueur), chemin_fs(arbre.racine() + "/progs/" + nom + ".exe"));
    const std::string marque = arbre.racine() + "\\progs\\" + nom + ".marque";

    PlateformeWindows p(arbre.racine(), nom_de_test("ouvrir"));
    const struct {
        std::string dossier;
        std::string attendu;
    } cas[] = {
        {arbre.racine() + "\\TRAVAIL", travail},
        {dossier_personnel(), dossier_personnel()},
        {"", dossier_personnel()},
        {arbre.racine() + "\\absent", dossier_personnel()},
    };
    for (const auto& c : cas) {
        fs::remove(chemin_fs(marque));
        p.ouvrir(arbre.racine() + "\\PROGS\\" + nom + ".exe", c.dossier);
        const std::vector<std::string> lignes = attendre_marque(marque);
        ASSERT_EQ(lignes.size(), 2u) << "the program did not run, working folder " << c.dossier;
        EXPECT_TRUE(fs::equivalent(chemin_fs(lignes[0]), chemin_fs(c.attendu))) << lignes[0] << " / " << c.attendu;
        // Its command line is its own name, quoted, and nothing else.
        std::string ligne = lignes[1];
        while (!ligne.empty() && ligne.back() == ' ')
            ligne.pop_back();
        EXPECT_EQ(ligne.front(), '"') << ligne;
        EXPECT_EQ(ligne.back(), '"') << ligne;
        EXPECT_NE(ligne.find(nom + ".exe"), std::string::npos) << ligne;
    }
    // The interface's own launches run at the root of the system's drive.
    fs::remove(chemin_fs(marque));
    lancer_fichier(p, arbre.racine() + "\\PROGS\\" + nom + ".exe");
    const std::vector<std::string> lignes = attendre_marque(marque);
    ASSERT_EQ(lignes.size(), 2u) << "lancer_fichier did not run the program";
    EXPECT_EQ(lignes[0].size(), 3u) << lignes[0];
    EXPECT_TRUE(fs::equivalent(chemin_fs(lignes[0]), chemin_fs(dossier_lancement()))) << lignes[0];

    // Nothing named in the name ran, nothing was written beside it.
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(chemin_fs(arbre.racine() + "/progs"))) {
        (void)e;
        ++n;
    }
    EXPECT_EQ(n, 2u);

    // A missing target: nothing happens, and no box is shown.
    p.ouvrir(arbre.racine() + "\\progs\\absent.exe", "");
    p.ouvrir("", "");
}
