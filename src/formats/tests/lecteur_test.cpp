// The item reader over catalogue bytes.
#include "formats/lecteur.h"

#include <QStringList>
#include "platform/testing/impression.h"

#include <gtest/gtest.h>

using dalmor::LecteurArticles;

namespace {

// Every item of a file, read as the list fill reads it: one read, then the
// end-of-file test.
QStringList tous(const QByteArray& octets)
{
    LecteurArticles lecteur(octets);
    QStringList articles;
    do {
        articles << lecteur.lire();
    } while (!lecteur.fin());
    return articles;
}

struct Cas {
    const char* nom;
    QByteArray octets;
    QStringList attendu;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }


class CatalogueLecteurTable : public ::testing::TestWithParam<Cas> {};

TEST_P(CatalogueLecteurTable, LitLesArticles)
{
    EXPECT_EQ(tous(GetParam().octets), GetParam().attendu);
}

const QString cr_lf = QStringLiteral("\r\n");

INSTANTIATE_TEST_SUITE_P(
    CatalogueExtraits, CatalogueLecteurTable,
    ::testing::Values(
        Cas{"virgules", "a,b,c", {"a", "b", "c"}},
        Cas{"fins_de_ligne_melangees", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        Cas{"cr_puis_crlf", "a\r\r\nb", {"a", "", "b"}},
        Cas{"deux_virgules", "a,,b", {"a", "", "b"}},
        Cas{"ligne_vide", "a\r\n\r\nb", {"a", "", "b"}},
        Cas{"ligne_de_blancs", "a\r\n  \t \r\nb", {"a", "", "b"}},
        Cas{"virgule_en_fin_de_ligne", "a,\r\nb", {"a", "", "b"}},
        Cas{"virgule_finale_du_fichier", "a,", {"a"}},
        Cas{"fin_de_ligne_finale", "a\r\n", {"a"}},
        Cas{"ligne_vide_finale", "a\r\n\r\n", {"a", ""}},
        Cas{"fichier_vide", "", {""}},
        Cas{"blancs_autour", "  a b  ,\tc\t\r\n", {"a b", "c"}},
        Cas{"guillemets_gardent_virgules", "\"x, y\",z", {"x, y", "z"}},
        Cas{"guillemets_gardent_blancs", "  \"  x  \"  ,z", {"  x  ", "z"}},
        Cas{"suite_apres_guillemet_ignoree", "\"x\" reste, ici\r\nz", {"x", "ici", "z"}},
        Cas{"guillemets_vides", "\"\",b", {"", "b"}},
        Cas{"guillemets_sur_deux_lignes", "\"l1\r\nl2\",b", {"l1" + cr_lf + "l2", "b"}},
        Cas{"guillemet_non_ferme", "a,\"reste, du\r\nfichier", {"a", "reste, du" + cr_lf + "fichier"}},
        Cas{"guillemet_seul_en_fin", "a,\"", {"a", ""}},
        Cas{"guillemet_interieur", "mi\"lieu,b", {"mi\"lieu", "b"}},
        Cas{"entrees", "@Nom,\"@Avec, virgule\",@", {"@Nom", "@Avec, virgule", "@"}},
        Cas{"entree_non_guillemetee_coupee", "@Nom, suite\r\n", {"@Nom", "suite"}},
        Cas{"commentaire", "; ceci est un commentaire\r\n@A", {"; ceci est un commentaire", "@A"}},
        Cas{"nul", QByteArray("a\0b,c", 5), {QStringLiteral("a") + QChar(u'\0') + "b", "c"}},
        Cas{"cp1252", "\xe9t\xe9,\x80,\x9c", {QStringLiteral("été"), QStringLiteral("€"), QStringLiteral("œ")}}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(CatalogueLecteur, LitAuDelaDeLaFinSansPlanter)
{
    LecteurArticles lecteur(QByteArrayView("a"));
    EXPECT_EQ(lecteur.lire(), "a");
    EXPECT_TRUE(lecteur.fin());
    EXPECT_EQ(lecteur.lire(), "");
    EXPECT_TRUE(lecteur.fin());
}

TEST(CatalogueLecteur, LongueLigneSansVirgule)
{
    QByteArray ligne(1 << 20, 'x');
    ligne += ",y";
    const QStringList articles = tous(ligne);
    ASSERT_EQ(articles.size(), 2);
    EXPECT_EQ(articles[0].size(), 1 << 20);
    EXPECT_EQ(articles[1], "y");
}

} // namespace
