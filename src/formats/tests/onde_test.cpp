// The playing time of a wave file, from its header.
#include "formats/onde.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

using dalmor::duree_onde;

namespace {

QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}
QByteArray u16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray format(quint32 octets_par_seconde)
{
    return "fmt " + u32(16) + u16(1) + u16(1) + u32(octets_par_seconde / 2) + u32(octets_par_seconde)
           + u16(2) + u16(16);
}

// A whole wave file: its chunks after "WAVE", then `donnees` bytes of sound
// announced as `annonce` bytes.
QByteArray onde(const QByteArray& avant, quint32 annonce, qsizetype donnees)
{
    QByteArray corps = "WAVE" + avant + "data" + u32(annonce) + QByteArray(donnees, '\0');
    return "RIFF" + u32(static_cast<quint32>(corps.size())) + corps;
}

struct Cas {
    const char* nom;
    QByteArray fichier;
    std::optional<int> ms;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class DureeOnde : public ::testing::TestWithParam<Cas> {};

TEST_P(DureeOnde, DureeDesDonneesAuDebitDuFormat)
{
    const Cas& c = GetParam();
    EXPECT_EQ(duree_onde(c.fichier, c.fichier.size()), c.ms);
}

const QByteArray liste = "LIST" + u32(5) + "INFOx" + '\0'; // odd size, padded

INSTANTIATE_TEST_SUITE_P(
    Cas, DureeOnde,
    ::testing::Values(
        Cas{"une demi-seconde", onde(format(16000), 8000, 8000), 500},
        Cas{"arrondie au-dessus", onde(format(16000), 8001, 8001), 501},
        Cas{"un bloc avant les donnees, de taille impaire", onde(liste + format(16000), 1600, 1600), 100},
        Cas{"fichier coupe: ce qu'il contient", onde(format(16000), 16000, 3200), 200},
        Cas{"sans donnees", onde(format(16000), 0, 0), 0},
        Cas{"donnees avant le format", "RIFF" + u32(40) + "WAVEdata" + u32(4) + "abcd" + format(16000),
            std::nullopt},
        Cas{"debit nul", onde(format(0), 100, 100), std::nullopt},
        Cas{"format trop court", "RIFF" + u32(20) + "WAVEfmt " + u32(8) + QByteArray(8, '\1'), std::nullopt},
        Cas{"format coupe", "RIFF" + u32(20) + "WAVEfmt " + u32(16) + QByteArray(6, '\1'), std::nullopt},
        Cas{"pas une onde", QByteArray("RIFF\x01\x02garbage"), std::nullopt},
        Cas{"texte", QByteArray("Bonjour, ceci n'est pas un son."), std::nullopt},
        Cas{"vide", QByteArray(), std::nullopt},
        Cas{"bloc demesure", "RIFF" + u32(20) + "WAVEjunk" + u32(0xFFFFFFF0u) + format(16000), std::nullopt}));

TEST(DureeOndeEntete, LEnteteSuffitAvecLaTailleDuFichier)
{
    // Only the header is read; the size of the file gives the data present.
    const QByteArray fichier = onde(format(16000), 32000, 32000);
    EXPECT_EQ(duree_onde(QByteArrayView(fichier).first(64), fichier.size()), 2000);
}

} // namespace
