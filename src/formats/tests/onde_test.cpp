// The playing time of a wave file, from its header, and which files the
// player is given.
#include "formats/onde.h"


#include "platform/testing/arbre_temporaire.h"

#include <cstdint>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

using dalmor::DefautOnde;
using dalmor::duree_onde;
using dalmor::examiner_onde;
using dalmor::lire_onde;
using dalmor::Onde;
using dalmor::onde_jouable;

namespace {

std::string u32(std::uint32_t v)
{
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return b;
}
std::string u16(std::uint16_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string format(std::uint32_t octets_par_seconde)
{
    return "fmt " + u32(16) + u16(1) + u16(1) + u32(octets_par_seconde / 2) + u32(octets_par_seconde)
           + u16(2) + u16(16);
}

// A whole wave file: its chunks after "WAVE", then `donnees` bytes of sound
// announced as `annonce` bytes.
std::string onde(const std::string& avant, std::uint32_t annonce, std::ptrdiff_t donnees)
{
    std::string corps = "WAVE" + avant + "data" + u32(annonce) + std::string(static_cast<std::size_t>(donnees), '\0');
    return "RIFF" + u32(static_cast<std::uint32_t>(corps.size())) + corps;
}

struct Cas {
    const char* nom;
    std::string fichier;
    std::optional<int> ms;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class DureeOnde : public ::testing::TestWithParam<Cas> {};

TEST_P(DureeOnde, DureeDesDonneesAuDebitDuFormat)
{
    const Cas& c = GetParam();
    EXPECT_EQ(duree_onde(c.fichier, c.fichier.size()), c.ms);
}

const std::string liste = "LIST" + u32(5) + "INFOx" + '\0'; // odd size, padded

INSTANTIATE_TEST_SUITE_P(
    Cas, DureeOnde,
    ::testing::Values(
        Cas{"une demi-seconde", onde(format(16000), 8000, 8000), 500},
        Cas{"arrondie au-dessus", onde(format(16000), 8001, 8001), 501},
        Cas{"un bloc avant les donnees, de taille impaire", onde(liste + format(16000), 1600, 1600), 100},
        // A player given these waits for the missing bytes forever.
        Cas{"fichier coupe dans les donnees", onde(format(16000), 16000, 3200), std::nullopt},
        Cas{"donnees d'un octet de trop", onde(format(16000), 1601, 1600), std::nullopt},
        Cas{"fichier coupe dans un bloc avant les donnees",
            ("RIFF" + u32(100) + "WAVE" + format(16000) + "LIST" + u32(64) + "INFO"), std::nullopt},
        Cas{"donnees de taille impaire sans l'octet de bourrage", onde(format(16000), 1601, 1601), 101},
        Cas{"sans donnees", onde(format(16000), 0, 0), 0},
        Cas{"donnees avant le format", "RIFF" + u32(40) + "WAVEdata" + u32(4) + "abcd" + format(16000),
            std::nullopt},
        Cas{"debit nul", onde(format(0), 100, 100), std::nullopt},
        Cas{"format trop court", "RIFF" + u32(20) + "WAVEfmt " + u32(8) + std::string(8, '\1'), std::nullopt},
        Cas{"format coupe", "RIFF" + u32(20) + "WAVEfmt " + u32(16) + std::string(6, '\1'), std::nullopt},
        Cas{"pas une onde", std::string("RIFF\x01\x02garbage"), std::nullopt},
        Cas{"texte", std::string("Bonjour, ceci n'est pas un son."), std::nullopt},
        Cas{"vide", std::string(), std::nullopt},
        Cas{"bloc demesure", "RIFF" + u32(20) + "WAVEjunk" + u32(0xFFFFFFF0u) + format(16000), std::nullopt}));

// What the header says, and the one verdict on it that both the player's gate
// and the makers' checker take: a chunk up to the data that announces more
// bytes than the file holds makes it unplayable, whichever chunk it is.
struct CasLu {
    const char* nom;
    std::string fichier;
    std::int64_t taille; // of the whole file; -1: the bytes given
    DefautOnde defaut;
    int format = 0;
    int bits = 0;
    std::int64_t donnees = -1;
    std::string bloc_coupe = {};
    std::int64_t manquants = 0;
};
void PrintTo(const CasLu& c, std::ostream* os) { *os << c.nom; }

class LireOnde : public ::testing::TestWithParam<CasLu> {};

TEST_P(LireOnde, DefautEtFormat)
{
    const CasLu& c = GetParam();
    const Onde o = lire_onde(c.fichier, c.taille < 0 ? std::int64_t(c.fichier.size()) : c.taille);
    EXPECT_EQ(o.defaut, c.defaut);
    EXPECT_EQ(o.jouable(), c.defaut == DefautOnde::aucun);
    EXPECT_EQ(o.format, c.format);
    EXPECT_EQ(o.bits, c.bits);
    EXPECT_EQ(o.donnees, c.donnees);
    EXPECT_EQ(o.bloc_coupe, c.bloc_coupe);
    EXPECT_EQ(o.octets_manquants, c.manquants);
    // Played exactly when it has a playing time.
    EXPECT_EQ(o.duree_ms().has_value(), o.jouable());
}

// A floating-point format chunk, 16 kHz mono.
std::string format_flottant()
{
    return "fmt " + u32(16) + u16(3) + u16(1) + u32(16000) + u32(64000) + u16(4) + u16(32);
}

const std::string entete_44 = onde(format(16000), 1600, 1600);

INSTANTIATE_TEST_SUITE_P(
    Cas, LireOnde,
    ::testing::Values(
        CasLu{"entiere", entete_44, -1, DefautOnde::aucun, 1, 16, 1600},
        CasLu{"coupee dans les donnees, le format reste lu", onde(format(16000), 16000, 3200), -1,
              DefautOnde::coupee, 1, 16, -1, "data", 12800},
        CasLu{"taille des donnees menteuse d'un octet", onde(format(16000), 1601, 1600), -1, DefautOnde::coupee, 1, 16,
              -1, "data", 1},
        CasLu{"seul l'en-tete lu, le fichier entier sur le disque", entete_44.substr(0, 44),
              std::int64_t(entete_44.size()), DefautOnde::aucun, 1, 16, 1600},
        CasLu{"en-tete lu d'un fichier plus court qu'annonce", entete_44.substr(0, 44), 44 + 100, DefautOnde::coupee, 1,
              16, -1, "data", 1500},
        CasLu{"coupee dans un bloc avant le format",
              "RIFF" + u32(100) + "WAVE" + "LIST" + u32(64) + "INFO", -1, DefautOnde::coupee, 0, 0, -1, "LIST", 60},
        CasLu{"bloc impair avant les donnees, bourre", onde(liste + format(16000), 1600, 1600), -1, DefautOnde::aucun, 1,
              16, 1600},
        CasLu{"bloc impair sans bourrage: les donnees ne sont plus trouvees",
              "RIFF" + u32(0) + "WAVE" + "LIST" + u32(5) + "INFOx" + format(16000) + "data" + u32(4) + "abcd", -1,
              DefautOnde::coupee, 0, 0, -1, "mt \x10", 34 + 0x1000000 - 61},
        CasLu{"donnees impaires sans l'octet de bourrage final", onde(format(16000), 1601, 1601), -1, DefautOnde::aucun,
              1, 16, 1601},
        CasLu{"virgule flottante: lisible, au lecteur de juger", onde(format_flottant(), 6400, 6400), -1,
              DefautOnde::aucun, 3, 32, 6400},
        CasLu{"pas RIFF", std::string("RIFX") + u32(4) + "WAVE", -1, DefautOnde::pas_riff},
        CasLu{"RIFF mais pas WAVE", "RIFF" + u32(4) + "AVI ", -1, DefautOnde::pas_riff},
        CasLu{"texte", "Bonjour, ceci n'est pas un son.", -1, DefautOnde::pas_riff},
        CasLu{"donnees avant le format", "RIFF" + u32(40) + "WAVEdata" + u32(4) + "abcd" + format(16000), -1,
              DefautOnde::format_absent, 0, 0, 4},
        CasLu{"format trop court", "RIFF" + u32(20) + "WAVEfmt " + u32(8) + std::string(8, '\1'), -1,
              DefautOnde::format_absent},
        CasLu{"second format illisible", onde(format(16000) + "fmt " + u32(4) + "abcd", 1600, 1600), -1,
              DefautOnde::format_absent, 1, 16},
        CasLu{"debit nul", onde(format(0), 100, 100), -1, DefautOnde::debit_nul, 1, 16, 100},
        CasLu{"pas de donnees", "RIFF" + u32(28) + "WAVE" + format(16000), -1, DefautOnde::donnees_absentes, 1, 16},
        CasLu{"bloc demesure", "RIFF" + u32(20) + "WAVEjunk" + u32(0xFFFFFFF0u) + format(16000), -1,
              DefautOnde::coupee, 0, 0, -1, "junk", 0xFFFFFFF0LL + 20 - 44}));

TEST(DureeOndeEntete, LEnteteSuffitAvecLaTailleDuFichier)
{
    // Only the header is read; the size of the file gives the data present.
    const std::string fichier = onde(format(16000), 32000, 32000);
    EXPECT_EQ(duree_onde(std::string_view(fichier).substr(0, 64), fichier.size()), 2000);
}

// The files the player is given: a plain wave file within the cap whose
// chunks fit in it; anything else is silence.
class OndeJouable : public ::testing::Test {
protected:
    std::string ecrire(const char* nom, const std::string& octets) { return dossier_.ecrire(nom, octets); }
    std::string chemin(const char* nom) const { return dossier_.racine() + '/' + nom; }
    dalmor::test::ArbreTemporaire dossier_;
};

TEST_F(OndeJouable, UneOndeEntiereEstJouee)
{
    EXPECT_TRUE(onde_jouable(ecrire("tick.wav", onde(format(16000), 1600, 1600))));
}

TEST_F(OndeJouable, UneOndeCoupeeOuMenteuseEstRefusee)
{
    EXPECT_FALSE(onde_jouable(ecrire("coupee.wav", onde(format(16000), 16000, 3200))));
    EXPECT_FALSE(onde_jouable(ecrire("texte.wav", "pas un son")));
    EXPECT_FALSE(onde_jouable(chemin("absente.wav")));
}

TEST_F(OndeJouable, UneOndeAuDelaDuPlafondEstRefuseeSansEtreLue)
{
    // A valid header announcing the whole of a file just over the cap
    // (sparse: nothing is written past the header).
    const std::int64_t taille = dalmor::taille_onde_max + 1;
    const std::string fichier = ecrire("enorme.wav", onde(format(16000), std::uint32_t(taille - 44), 0));
    std::filesystem::resize_file(fichier, static_cast<std::uintmax_t>(taille));
    EXPECT_FALSE(onde_jouable(fichier));
    std::filesystem::resize_file(fichier, static_cast<std::uintmax_t>(dalmor::taille_onde_max));
    EXPECT_FALSE(onde_jouable(fichier)) << "data announced past the end";
}

TEST_F(OndeJouable, UneOndeTropGrandeDitCeQuElleContient)
{
    // Whole and well formed, but beyond the cap: refused for its size alone,
    // with its format still told for the makers' message.
    const std::int64_t taille = dalmor::taille_onde_max + 2;
    const std::string fichier = ecrire("longue.wav", onde(format(16000), std::uint32_t(taille - 44), 0));
    std::filesystem::resize_file(fichier, static_cast<std::uintmax_t>(taille));
    const Onde o = examiner_onde(fichier);
    EXPECT_EQ(o.defaut, DefautOnde::trop_grande);
    EXPECT_EQ(o.taille, taille);
    EXPECT_EQ(o.format, 1);
    EXPECT_EQ(o.bits, 16);
    EXPECT_EQ(o.donnees, taille - 44);
    EXPECT_EQ(examiner_onde(chemin("absente.wav")).defaut, DefautOnde::illisible);
}

#ifndef _WIN32
TEST_F(OndeJouable, UnTubeNEstPasLu)
{
    const std::string tube = chemin("tube.wav");
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    EXPECT_FALSE(onde_jouable(tube));
    EXPECT_EQ(examiner_onde(tube).defaut, DefautOnde::illisible);
}
#endif

} // namespace
