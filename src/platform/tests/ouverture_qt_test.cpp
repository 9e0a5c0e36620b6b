// How a target is opened, against the toolkit that the Qt platform opens it with.
#include "platform/ouverture.h"

#include "platform/testing/arbre_temporaire.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

using namespace dalmor;

namespace {

// A target starting with ':' (a banner target of the configuration file may
// be anything) names a file of the file system, never one of the toolkit's
// embedded resources, which do exist in this process.
TEST(ChoisirOuvertureQt, DeuxPointsNeDesignePasLesRessourcesDuToolkit)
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
        const Ouverture o = choisir_ouverture(cible.toStdString());
        EXPECT_EQ(o.genre, Ouverture::Rien) << cible.toStdString();
        EXPECT_EQ(o.cible, "") << cible.toStdString();
    }
    // A real file of that name, relative to the current folder like any
    // other relative name.
    dalmor::test::ArbreTemporaire arbre;
    const std::string fichier = arbre.ecrire(":lisez-moi.txt", "texte");
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(arbre.racine())));
    const Ouverture o = choisir_ouverture(":lisez-moi.txt");
    QDir::setCurrent(avant);
    EXPECT_EQ(o.genre, Ouverture::Bureau);
    EXPECT_EQ(o.cible, fichier);
}

} // namespace
