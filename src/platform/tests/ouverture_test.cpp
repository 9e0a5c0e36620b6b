#include "platform/ouverture.h"

#include "platform/testing/arbre_temporaire.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace dalmor;
using dalmor::test::ArbreTemporaire;

namespace {

// Catalogue and configuration text that a shell would read as commands.
const QString noms_hostiles[] = {
    "x; touch owned", "$(touch owned)", "`id`", "-rf", "--help", "a b & c | d > e", "'\"quote",
};

class ChoisirOuverture : public ::testing::Test {
protected:
    void SetUp() override
    {
        programme = executable("zelvo/progs/demo.sh");
        document = arbre.ecrire("zelvo/docs/lisez-moi.txt", "texte");
        dossier = arbre.dossier("zelvo/docs");
    }
    QString executable(const QString& relatif)
    {
        const QString chemin = arbre.ecrire(relatif, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(chemin, QFile::permissions(chemin) | QFile::ExeOwner);
        return chemin;
    }

    ArbreTemporaire arbre;
    QString programme, document, dossier;
};

TEST_F(ChoisirOuverture, GenreSelonLaCible)
{
    const QString racine = arbre.racine();
    const struct {
        QString cible;
        Ouverture::Genre genre;
        QString attendu;
    } cas[] = {
        {"http://www.zelvo.example/", Ouverture::Url, "http://www.zelvo.example/"},
        {"mailto:redaction@zelvo.example", Ouverture::Url, "mailto:redaction@zelvo.example"},
        {"www.zelvo.example", Ouverture::Url, "http://www.zelvo.example"},
        {programme, Ouverture::Executable, programme},
        {racine + "\\ZELVO\\Progs\\DEMO.SH", Ouverture::Executable, programme},
        {document, Ouverture::Bureau, document},
        {racine + "\\zelvo\\DOCS\\Lisez-Moi.TXT", Ouverture::Bureau, document},
        {dossier, Ouverture::Bureau, dossier},
        {racine + "\\ZELVO\\docs\\", Ouverture::Bureau, dossier},
        {racine + "/zelvo/absent.exe", Ouverture::Rien, ""},
        {"c:\\program files\\Zelvo\\Explorateur\\explorer.exe", Ouverture::Rien, ""},
        {"", Ouverture::Rien, ""},
        {"   ", Ouverture::Rien, ""},
        {document + QChar(0) + "; touch owned", Ouverture::Bureau, document},
        {QString(QChar(0)) + document, Ouverture::Rien, ""},
    };
    for (const auto& c : cas) {
        const Ouverture o = choisir_ouverture(c.cible);
        EXPECT_EQ(o.genre, c.genre) << c.cible.toStdString();
        EXPECT_EQ(o.cible, c.attendu) << c.cible.toStdString();
    }
}

// Each hostile name exists as a file; the choice names exactly that file, by
// its absolute path, so no word of it can be taken as a command or an option.
TEST_F(ChoisirOuverture, NomsHostilesNeNommentQueLeurFichier)
{
    for (const QString& nom : noms_hostiles) {
        const QString doc = arbre.ecrire("docs/" + nom, "texte");
        const QString prog = executable("progs/" + nom);
        const Ouverture o_doc = choisir_ouverture(doc);
        EXPECT_EQ(o_doc.genre, Ouverture::Bureau) << nom.toStdString();
        EXPECT_EQ(o_doc.cible, doc);
        const Ouverture o_prog = choisir_ouverture(prog);
        EXPECT_EQ(o_prog.genre, Ouverture::Executable) << nom.toStdString();
        EXPECT_EQ(o_prog.cible, prog);
        EXPECT_TRUE(QFileInfo(o_prog.cible).isAbsolute());
    }
    EXPECT_FALSE(QFileInfo::exists(arbre.racine() + "/docs/owned"));
    EXPECT_FALSE(QFileInfo::exists(arbre.racine() + "/progs/owned"));
}

TEST_F(ChoisirOuverture, NomRelatifCommencantParUnTiretDevientAbsolu)
{
    const QString prog = executable("-n");
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arbre.racine()));
    const Ouverture o = choisir_ouverture("-n");
    QDir::setCurrent(avant);
    EXPECT_EQ(o.genre, Ouverture::Executable);
    EXPECT_EQ(o.cible, prog);
}

// A target starting with ':' (a banner target of the configuration file may
// be anything) names a file of the file system, never one of the toolkit's
// embedded resources, which do exist in this process.
TEST_F(ChoisirOuverture, DeuxPointsNeDesignePasLesRessourcesDuToolkit)
{
    QString ressource;
    QDirIterator it(QStringLiteral(":"), QDir::Files, QDirIterator::Subdirectories);
    if (it.hasNext())
        ressource = it.next();
    if (ressource.isEmpty())
        GTEST_SKIP() << "no embedded resource in this build of the toolkit";
    ASSERT_TRUE(QFileInfo::exists(":"));
    for (const QString& cible : {QStringLiteral(":"), QStringLiteral(":/"), ressource,
                                 QString(ressource).replace('/', '\\')}) {
        const Ouverture o = choisir_ouverture(cible);
        EXPECT_EQ(o.genre, Ouverture::Rien) << cible.toStdString();
        EXPECT_EQ(o.cible, "") << cible.toStdString();
    }
    // A real file of that name, relative to the current folder like any
    // other relative name.
    const QString fichier = arbre.ecrire(":lisez-moi.txt", "texte");
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arbre.racine()));
    const Ouverture o = choisir_ouverture(":lisez-moi.txt");
    QDir::setCurrent(avant);
    EXPECT_EQ(o.genre, Ouverture::Bureau);
    EXPECT_EQ(o.cible, fichier);
}

TEST_F(ChoisirOuverture, DossierDeTravail)
{
    EXPECT_EQ(dossier_de_travail("c:\\"), QDir::homePath());
    EXPECT_EQ(dossier_de_travail("C:\\program files\\zelvo\\explorateur\\"), QDir::homePath());
    EXPECT_EQ(dossier_de_travail(""), QDir::homePath());
    EXPECT_EQ(dossier_de_travail(arbre.racine() + "/absent"), QDir::homePath());
    EXPECT_EQ(dossier_de_travail(document), QDir::homePath());
    EXPECT_EQ(dossier_de_travail(arbre.racine() + "\\ZELVO\\Docs"), dossier);
}

} // namespace
