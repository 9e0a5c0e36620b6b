// Code items, prices and the record lookup, without a window.
#include "formats/arrondi.h"
#include "formats/fiche.h"

#include "platform/testing/impression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dalmor;

namespace {

// --- Code items ------------------------------------------------------------

struct CasCode {
    // Expected analyser_code results; the two flags are compared, in order, with
    // french_flag_picture and english_flag_picture.
    const char* nom;
    const char* code;
    const char* statut;
    const char* prix;
    int type_action;
    bool britannique; // french_flag_picture
    bool francais;    // english_flag_picture
};
void PrintTo(const CasCode& c, std::ostream* os) { *os << c.nom; }


class CatalogueCodeTable : public ::testing::TestWithParam<CasCode> {};

TEST_P(CatalogueCodeTable, Analyse)
{
    const CasCode& c = GetParam();
    const CodeAnalyse r = analyser_code(std::string(c.code));
    EXPECT_EQ(r.statut, std::string(c.statut));
    EXPECT_EQ(r.prix, std::string(c.prix));
    EXPECT_EQ(r.type_action, c.type_action);
    EXPECT_EQ(r.french_flag_picture, c.britannique);
    EXPECT_EQ(r.english_flag_picture, c.francais);
}

// Legend for 100 francs: a space stands where a minus sign would go, and 100 francs come to 15
// euros once rounded.
constexpr const char* cent = " 100 francs  /   15 euros";

INSTANTIATE_TEST_SUITE_P(
    CatalogueCodes, CatalogueCodeTable,
    ::testing::Values(
        CasCode{"complet", "S!F100!E!F", "Shareware", cent, 1, false, true},
        CasCode{"minuscules", "s!f100!e!f", "Shareware", cent, 1, false, true},
        CasCode{"contribution_shareware", "CS!E15!T!E", "Contribution Shareware", " 98 francs  /   15 euros", 2, true, false},
        CasCode{"freeware_dollars", "F!$20!O!A", "Freeware", " 120 francs  /   18 euros", 3, true, false},
        CasCode{"contribution_freeware", "cf!F0!I!Z", "Contribution Freeware", " 0 francs  /   0 euros", 4, false, false},
        CasCode{"demo_sans_prix", "D!!O!F", "Démo Commerciale", "", 3, false, true},
        CasCode{"statut_seul", "S", "Shareware", "", 4, true, false},
        CasCode{"cs_seul", "CS", "Contribution Shareware", "", 4, true, false},
        CasCode{"code_vide", "", "", "", 4, true, false},
        CasCode{"statut_inconnu", "X!F100!E!F", "", "", 4, true, false},
        CasCode{"statut_presque_connu", "SS!F100!E!F", "", "", 4, true, false},
        CasCode{"action_vide", "S!F100!!F", "Shareware", cent, 4, false, true},
        CasCode{"sans_drapeau", "S!F100!E!Z", "Shareware", cent, 1, false, false},
        CasCode{"langue_inconnue", "S!F100!E!Q", "Shareware", cent, 1, true, false},
        CasCode{"langue_vide", "S!F100!E!", "Shareware", cent, 1, true, false},
        CasCode{"langue_absente", "S!F100!E", "Shareware", cent, 1, true, false},
        CasCode{"suite_ignoree", "S!F100!O!Francais!etc", "Shareware", cent, 3, false, true},
        CasCode{"action_sans_separateur", "S!F100!EF", "Shareware", cent, 1, true, false},
        // Without a "!" after the price, the price field also serves as the
        // action field: F is no action letter, and "00" gives the language '0'.
        CasCode{"prix_sans_suite", "S!F100", "Shareware", cent, 4, true, false},
        CasCode{"prix_sans_genre_action_e", "S!E", "Shareware", "", 1, true, false},
        CasCode{"montant_invalide", "S!F1X0!T!F", "Shareware", "", 2, false, true},
        CasCode{"euros_hors_bornes", "F!E40000!O!F", "Freeware", "", 3, false, true}),
    [](const auto& p) { return std::string(p.param.nom); });

// --- Prices ----------------------------------------------------------------

struct CasPrix {
    // Price field as written, and the legend legende_prix is expected to build from it.
    const char* nom;
    const char* champ;
    const char* legende;
};
void PrintTo(const CasPrix& c, std::ostream* os) { *os << c.nom; }


class CataloguePrixTable : public ::testing::TestWithParam<CasPrix> {};

TEST_P(CataloguePrixTable, Legende)
{
    EXPECT_EQ(legende_prix(std::string(GetParam().champ)), std::string(GetParam().legende));
}

INSTANTIATE_TEST_SUITE_P(
    CataloguePrix, CataloguePrixTable,
    ::testing::Values(
        CasPrix{"francs", "F100", " 100 francs  /   15 euros"},
        CasPrix{"euros", "E15", " 98 francs  /   15 euros"},
        CasPrix{"dollars", "$20", " 120 francs  /   18 euros"},
        CasPrix{"zero", "F0", " 0 francs  /   0 euros"},
        CasPrix{"zeros_en_tete", "F007", " 7 francs  /   1 euros"},
        CasPrix{"negatif", "F-100", "-100 francs  /  -15 euros"},
        CasPrix{"euros_negatifs", "E-15", "-98 francs  /  -15 euros"},
        CasPrix{"plus", "F+100", " 100 francs  /   15 euros"},
        CasPrix{"euros_max", "E32767", " 214936 francs  /   32767 euros"},
        CasPrix{"euros_min", "E-32768", "-214943 francs  /  -32768 euros"},
        CasPrix{"euros_trop_grands", "E32768", ""},
        CasPrix{"euros_trop_petits", "E-32769", ""},
        CasPrix{"francs_max", "F214939", " 214939 francs  /   32767 euros"},
        CasPrix{"francs_trop_grands", "F214940", ""},
        CasPrix{"enorme", "$999999999999999999999999999999", ""},
        CasPrix{"montant_vide", "F", ""},
        CasPrix{"signe_seul", "F-", ""},
        CasPrix{"blanc", "F 100", ""},
        CasPrix{"decimal", "F1.5", ""},
        CasPrix{"exposant", "F1E3", ""},
        CasPrix{"chiffres_non_ascii", "F١٠٠", ""},
        CasPrix{"genre_inconnu", "X100", ""},
        CasPrix{"vide", "", ""}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(CataloguePrix, ArrondiAuPair)
{
    // Ties go to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2); other values round
    // to the nearest.
    const std::pair<double, double> cas[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
                                            {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}};
    for (const auto& [x, attendu] : cas)
        EXPECT_EQ(arrondi_pair(x), attendu) << x;
}

// --- Tables ----------------------------------------------------------------

TEST(CatalogueTables, ChaqueSecteurLitSonCatalogue)
{
    // Sector number against catalogue file; sectors 0 and 8, outside 1..7, have no category.
    const std::pair<int, const char*> cas[] = {{1, "text_06.txt"}, {2, "text_05.txt"}, {3, "text_04.txt"},
                                               {4, "text_00.txt"}, {5, "text_02.txt"}, {6, "text_03.txt"},
                                               {7, "text_01.txt"}};
    for (const auto& [k, fichier] : cas)
        EXPECT_EQ(nom_catalogue(categorie_du_secteur(k)->numero), fichier) << k;
    EXPECT_EQ(categorie_du_secteur(0), nullptr);
    EXPECT_EQ(categorie_du_secteur(8), nullptr);
}

// --- Record lookup -----------------------------------------------------------

const std::string catalogue =
    "Commentaire avant la premiere entree\r\n"
    "@Premier\r\nAuteur 1\r\nS!F100!E!F\r\nD:\\un\\un.exe\r\n\"Texte, un\"\r\n"
    "commentaire entre deux fiches\r\n"
    "@Second\r\nAuteur 2\r\nF!!O!A\r\nD:\\deux\\doc.pdf\r\nTexte deux\r\n";

TEST(CatalogueFiche, TrouveChaqueEntree)
{
    auto f = trouver_fiche(catalogue, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->nom, "Premier");
    EXPECT_EQ(f->auteur, "Auteur 1");
    EXPECT_EQ(f->code, "S!F100!E!F");
    EXPECT_EQ(f->chemin, "D:\\un\\un.exe");
    EXPECT_EQ(f->descriptif, "Texte, un");

    f = trouver_fiche(catalogue, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->nom, "Second");
    EXPECT_EQ(f->descriptif, "Texte deux");
}

TEST(CatalogueFiche, EntreeAbsenteOuCoupee)
{
    // Index 2 is past the last record and -1 is before the first; a record missing its description
    // is not returned.
    EXPECT_FALSE(trouver_fiche(catalogue, 2));
    EXPECT_FALSE(trouver_fiche(catalogue, -1));
    EXPECT_FALSE(trouver_fiche("", 0));
    EXPECT_FALSE(trouver_fiche("pas d'entree\r\n", 0));
    // Cut before the description, then right after the "@" item.
    EXPECT_FALSE(trouver_fiche("@A\r\nauteur\r\ncode\r\nchemin\r\n", 0));
    EXPECT_FALSE(trouver_fiche("@A", 0));
    // The last item needs no line end.
    EXPECT_TRUE(trouver_fiche("@A\r\nauteur\r\ncode\r\nchemin\r\ndescriptif", 0));
}

TEST(CatalogueFiche, LaFicheEstPositionnelle)
{
    // An empty line is an item; an "@" item inside a record counts as the
    // next entry for the list but is taken as a record item here.
    const std::string contenu = "@A\r\n\r\nS\r\n@B\r\nd\r\n@C\r\nx\r\ny\r\nz\r\nw\r\n";
    // Items are taken by position: the empty line is the author and "@B" the path; entry 1 still
    // starts at "@B", so its author is "d".
    const auto f = trouver_fiche(contenu, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->auteur, "");
    EXPECT_EQ(f->chemin, "@B");
    EXPECT_EQ(f->descriptif, "d");
    const auto b = trouver_fiche(contenu, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->nom, "B");
    EXPECT_EQ(b->auteur, "d");
    EXPECT_EQ(noms_entrees(contenu), std::vector<std::string>({"A", "B", "C"}));
}

TEST(CatalogueFiche, NomsDesEntrees)
{
    EXPECT_EQ(noms_entrees(catalogue), std::vector<std::string>({"Premier", "Second"}));
    // An unquoted item ends at a comma, so "@Sans, virgule" gives "Sans", while the quoted one
    // keeps its comma; a lone '@' gives an empty name.
    EXPECT_EQ(noms_entrees("\"@Avec, virgule\"\r\n@Sans, virgule\r\n@\r\n"),
              std::vector<std::string>({"Avec, virgule", "Sans", ""}));
    EXPECT_EQ(noms_entrees(""), std::vector<std::string>());
    // The last item of the file is looked at too.
    EXPECT_EQ(noms_entrees("x,@Dernier"), std::vector<std::string>({"Dernier"}));
}

TEST(CatalogueFiche, CompositionEtCheminsCourts)
{
    ArticlesFiche a{"Nom", "Auteur", "S!F100!E!F", "D:\\x\\y.exe", "desc"};
    // The relative path is the raw path without its first two characters, drive letter and colon,
    // and the launch path is the root followed by it as written, separators unchanged.
    FicheAffichee f = composer_fiche(a, std::string("/media/cd"));
    EXPECT_EQ(f.chemin_brut, "D:\\x\\y.exe");
    EXPECT_EQ(f.chemin_relatif, "\\x\\y.exe");
    EXPECT_EQ(f.chemin_lancement, "/media/cd\\x\\y.exe");

    // Paths of two characters or fewer give an empty relative path, and the launch path is the
    // root alone.
    for (const char* court : {"", "D", "D:"}) {
        a.chemin = court;
        f = composer_fiche(a, std::string("/media/cd/"));
        EXPECT_EQ(f.chemin_brut, court);
        EXPECT_EQ(f.chemin_relatif, "");
        EXPECT_EQ(f.chemin_lancement, "/media/cd/");
    }
    a.chemin = "D:\\";
    // "D:\" leaves "\" as the relative path, which is appended even after a root that already ends
    // in '/'.
    EXPECT_EQ(composer_fiche(a, std::string("/media/cd/")).chemin_lancement, "/media/cd/\\");
}

} // namespace
