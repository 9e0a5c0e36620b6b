// The item reader over catalogue bytes.
#include "formats/lecteur.h"

#include "formats/bornes.h"

#include "platform/testing/impression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dalmor::LecteurArticles;

namespace {

// Every item of a file, read as the list fill reads it: one read, then the
// end-of-file test.
std::vector<std::string> tous(const std::string& octets)
{
    LecteurArticles lecteur(octets);
    std::vector<std::string> articles;
    // A do-while reads once before asking fin(), so an empty file still yields one item, the lone
    // "" that fichier_vide expects.
    do {
        articles.push_back(lecteur.lire());
    } while (!lecteur.fin());
    return articles;
}

// One row of the table: nom names the test instance, octets is the file, and attendu lists in
// order the items tous() must return.
struct Cas {
    const char* nom;
    std::string octets;
    std::vector<std::string> attendu;
};
// Lets gtest print a failing row by its name rather than by its bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }


class CatalogueLecteurTable : public ::testing::TestWithParam<Cas> {};

TEST_P(CatalogueLecteurTable, LitLesArticles)
{
    EXPECT_EQ(tous(GetParam().octets), GetParam().attendu);
}

// Held as a std::string so that "l1" + cr_lf compiles, since two string literals cannot be joined
// with +.
const std::string cr_lf = std::string("\r\n");

// The last argument names each instance after nom, so every nom must be unique and made only of
// letters, digits and underscores.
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
        Cas{"nul", std::string("a\0b,c", 5), {std::string("a\0b", 3), "c"}},
        Cas{"cp1252", "\xe9t\xe9,\x80,\x9c", {std::string("été"), std::string("€"), std::string("œ")}}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(CatalogueLecteur, LitAuDelaDeLaFinSansPlanter)
{
    LecteurArticles lecteur(std::string_view("a"));
    EXPECT_EQ(lecteur.lire(), "a");
    // After the only item, fin() is already true. A further lire() then gives an empty item
    // instead of failing, and fin() stays true.
    EXPECT_TRUE(lecteur.fin());
    EXPECT_EQ(lecteur.lire(), "");
    EXPECT_TRUE(lecteur.fin());
}

TEST(CatalogueLecteur, LongueLigneSansVirgule)
{
    // One line of 1 << 20 = 1048576 bytes with no comma, followed by ",y".
    std::string ligne(1 << 20, 'x');
    ligne += ",y";
    const std::vector<std::string> articles = tous(ligne);
    // ASSERT rather than EXPECT, so the indexing below never runs on a shorter vector.
    ASSERT_EQ(articles.size(), 2);
    // Cut when read, and read past to the next item all the same.
    EXPECT_EQ(articles[0], std::string(dalmor::bornes::longueur_article_max, 'x'));
    EXPECT_EQ(articles[1], "y");
}

} // namespace
