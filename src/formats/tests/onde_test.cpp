// The playing time of a wave file, from its header, and which files the
// player is given.
#include "formats/onde.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

#include <gtest/gtest.h>

using dalmor::duree_onde;
using dalmor::onde_jouable;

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

// The files the player is given: a plain wave file within the cap whose
// chunks fit in it; anything else is silence.
class OndeJouable : public ::testing::Test {
protected:
    QString ecrire(const char* nom, const QByteArray& octets)
    {
        const QString chemin = dossier_.filePath(QString::fromLatin1(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    }
    QTemporaryDir dossier_;
};

TEST_F(OndeJouable, UneOndeEntiereEstJouee)
{
    EXPECT_TRUE(onde_jouable(ecrire("tick.wav", onde(format(16000), 1600, 1600))));
}

TEST_F(OndeJouable, UneOndeCoupeeOuMenteuseEstRefusee)
{
    EXPECT_FALSE(onde_jouable(ecrire("coupee.wav", onde(format(16000), 16000, 3200))));
    EXPECT_FALSE(onde_jouable(ecrire("texte.wav", "pas un son")));
    EXPECT_FALSE(onde_jouable(dossier_.filePath(QStringLiteral("absente.wav"))));
}

TEST_F(OndeJouable, UneOndeAuDelaDuPlafondEstRefuseeSansEtreLue)
{
    // A valid header announcing the whole of a file just over the cap
    // (sparse: nothing is written past the header).
    const qint64 taille = dalmor::taille_onde_max + 1;
    const QString chemin = ecrire("enorme.wav", onde(format(16000), quint32(taille - 44), 0));
    ASSERT_TRUE(QFile::resize(chemin, taille));
    EXPECT_FALSE(onde_jouable(chemin));
    ASSERT_TRUE(QFile::resize(chemin, dalmor::taille_onde_max));
    EXPECT_FALSE(onde_jouable(chemin)) << "data announced past the end";
}

TEST_F(OndeJouable, UnTubeNEstPasLu)
{
    const QString chemin = dossier_.filePath(QStringLiteral("tube.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
    EXPECT_FALSE(onde_jouable(chemin));
}

} // namespace
