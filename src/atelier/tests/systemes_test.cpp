// The checker's table of targets by system: a record written for Windows
// opens on Linux through the Linux program beside it, a Linux program never
// opens on Windows, a document opens on both; an ".exe" that is a script is
// an error, and a target that opens on one system only is a warning on a
// disc that carries both interfaces.

#include "atelier/sondes_fenetre.h"
#include "atelier/systemes.h"
#include "atelier/verifier.h"

#include "atelier/tests/arbre_atelier.h"
#include "platform/testing/impression.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace dalmor::atelier {
namespace {

using namespace test;

struct Fixture {
    Arbre arbre;
    std::vector<Constat> constats;
    Lu lu;
    void verifier_()
    {
        SondesFenetre sondes(arbre.racine());
        constats = verifier(arbre.racine(), sondes, &lu);
    }
    QString systemes_de(const QString& fichier) const
    {
        for (const CibleLue& c : lu.cibles)
            if (c.chemin.endsWith(fichier))
                return c.systemes;
        return QStringLiteral("(absent)");
    }
    std::vector<Constat> de_code(const char* code) const
    {
        std::vector<Constat> r;
        std::copy_if(constats.begin(), constats.end(), std::back_inserter(r),
                     [&](const Constat& c) { return c.code == QLatin1String(code); });
        return r;
    }
};

// One record per catalogue, each target of another kind.
void remplir(Arbre& a)
{
    const auto rubrique = [&](int n, const char* chemin) {
        a.ecrire(QStringLiteral("zelvo/interface/txt/text_0%1.txt").arg(n),
                 windows(catalogue(QStringLiteral("Programme %1").arg(n), QStringLiteral("S!F100!E!F"),
                                   QString::fromUtf8(chemin))));
    };
    // text_00: the tree's own Linux script, lancer.sh.
    a.ecrire("zelvo/deux/lancer.exe", programme_windows());
    a.executable("zelvo/deux/lancer.sh");
    rubrique(1, "D:\\zelvo\\deux\\LANCER.EXE");
    a.ecrire("zelvo/windows/jeu.exe", programme_windows());
    rubrique(2, "D:\\zelvo\\windows\\jeu.exe");
    a.executable("zelvo/faux/outil.exe"); // a script under a Windows name
    rubrique(3, "D:\\zelvo\\faux\\outil.exe");
    rubrique(4, "D:\\zelvo\\docs\\page.html");
    a.executable("zelvo/sans/setup.sh"); // the Windows installer was forgotten
    rubrique(5, "D:\\zelvo\\sans\\setup.exe");
    a.ecrire("zelvo/bat/outil.bat", "@echo off\r\n");
    a.executable("zelvo/bat/outil");
    rubrique(6, "D:\\zelvo\\bat\\outil.bat");
}

TEST(SystemesDesCibles, TableauParSysteme)
{
    Fixture f;
    remplir(f.arbre);
    f.verifier_();
    const struct {
        const char* fichier;
        const char* systemes;
    } cas[] = {
        {"text_00.txt", "Linux seulement"},  {"text_01.txt", "Linux et Windows"},
        {"text_02.txt", "Windows seulement"}, {"text_03.txt", "Linux seulement"},
        {"text_04.txt", "Linux et Windows"},  {"text_05.txt", "Linux seulement"},
        {"text_06.txt", "Linux et Windows"},  {"setup.exe", "Linux et Windows"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(f.systemes_de(QLatin1String(c.fichier)), QLatin1String(c.systemes)) << c.fichier;
    EXPECT_EQ(f.lu.cibles.size(), std::size(cas));
    EXPECT_EQ(bilan_systemes(f.lu), QStringLiteral("8 cibles, 4 sur un seul système"));

    // The script named ".exe" is an error on its record's line; without
    // DALMOR.EXE beside the tree, one system is no fault.
    const auto faux = f.de_code("exe-non-windows");
    ASSERT_EQ(faux.size(), 1u);
    EXPECT_EQ(faux[0].chemin, QStringLiteral("zelvo/interface/txt/text_03.txt"));
    EXPECT_EQ(faux[0].ligne, 5);
    EXPECT_EQ(faux[0].gravite, Gravite::Erreur);
    EXPECT_TRUE(f.de_code("cible-un-systeme").empty());
    // The Windows-only program is no "non-executable" target.
    EXPECT_TRUE(f.de_code("cible-non-executable").empty());
}

TEST(SystemesDesCibles, UnSeulSystemeAvertiQuandLeDisquePorteLesDeuxInterfaces)
{
    Fixture f;
    remplir(f.arbre);
    f.arbre.ecrire("DALMOR.EXE", programme_windows());
    f.arbre.executable("dalmor");
    f.verifier_();
    std::vector<QString> avertis;
    for (const Constat& c : f.de_code("cible-un-systeme")) {
        EXPECT_EQ(c.gravite, Gravite::Avertissement);
        avertis.push_back(c.chemin.section(QLatin1Char('/'), -1) + QLatin1Char(':') + QString::number(c.ligne));
    }
    std::sort(avertis.begin(), avertis.end());
    EXPECT_EQ(avertis, (std::vector<QString>{QStringLiteral("text_00.txt:5"), QStringLiteral("text_02.txt:5"),
                                             QStringLiteral("text_03.txt:5"), QStringLiteral("text_05.txt:5")}));
}

// The proof sheet and the checker share one answer, from the launch target.
TEST(SystemesDesCibles, CibleDirecte)
{
    Arbre arbre;
    remplir(arbre);
    const std::string r = arbre.racine().toStdString();
    EXPECT_EQ(nom_systemes(systemes_cible(r + "\\zelvo\\deux\\lancer.exe")), QStringLiteral("Linux et Windows"));
    EXPECT_EQ(nom_systemes(systemes_cible("http://www.zelvo.example/")), QStringLiteral("Linux et Windows"));
    EXPECT_FALSE(systemes_cible(r + "\\zelvo\\absent.exe").existe);
    EXPECT_TRUE(systemes_cible(r + "\\zelvo\\faux\\outil.exe").faux_exe);
}

} // namespace
} // namespace dalmor::atelier
