// The bounds a banner and a catalogue are held to before the windows see them.
#include "formats/bornes.h"
#include "formats/fiche.h"
#include "formats/lecteur.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace bornes = dalmor::bornes;
using bornes::Refus;

namespace {

// Appends v as two bytes, low byte first, so 466 gives 0xD2 then 0x01; only the low 16 bits are
// kept.
void mot(std::string& o, int v)
{
    o += static_cast<char>(v & 0xFF);
    o += static_cast<char>((v >> 8) & 0xFF);
}

// A GIF of `images` frames of one colour, each `l` x `h` at (x, y) on a
// `ecran_l` x `ecran_h` logical screen; `centiemes` < 0 leaves out the
// graphic control blocks.
struct Gif {
    // Defaults: a 4 x 3 screen, two 1 x 1 frames at the origin, a delay of 2 centiseconds and the
    // trailer. Each case changes only the fields it names.
    int ecran_l = 4, ecran_h = 3;
    int images = 2;
    int l = 1, h = 1, x = 0, y = 0;
    int centiemes = 2;
    bool fin = true;

    // Layout: 19 bytes of header (signature, screen size, nine fixed bytes), then per frame 8
    // bytes of control block when centiemes >= 0, then 15 bytes of image, then the 1-byte trailer.
    // The default Gif is 19 + 2 × 23 + 1 = 66 bytes, so cutting at 50 leaves the first frame whole
    // (ending at 42) and the second cut.
    std::string octets() const
    {
        std::string o = "GIF89a";
        mot(o, ecran_l);
        mot(o, ecran_h);
        o += std::string("\x80\x00\x00\xFF\x00\x00\x00\x00\xFF", 9);
        for (int i = 0; i < images; ++i) {
            if (centiemes >= 0) {
                o += std::string("\x21\xF9\x04\x00", 4);
                mot(o, centiemes);
                o += std::string("\x00\x00", 2);
            }
            o += '\x2C';
            mot(o, x);
            mot(o, y);
            mot(o, l);
            mot(o, h);
            o += std::string("\x00\x02\x02\x44\x01\x00", 6);
        }
        if (fin)
            o += '\x3B';
        return o;
    }
};

// One row of the table: the bytes handed to examiner_gif, the refusal expected and the frame count
// expected alongside it.
struct Cas {
    const char* nom;
    std::string octets;
    Refus refus;
    int images;
};
// gtest prints the parameter by its name alone, not its bytes, which reach 100000 or more in some
// cases.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

Gif gif(auto&& regler)
{
    Gif g;
    regler(g);
    return g;
}

class BanniereBornes : public ::testing::TestWithParam<Cas> {};

TEST_P(BanniereBornes, DecideAvantToutDecodage)
{
    // Frames are still counted when the GIF is refused for size, speed or count (40, 2, 1001
    // below), but not for weight or for not being a GIF, where images stays 0.
    const bornes::Examen e = bornes::examiner_gif(GetParam().octets);
    EXPECT_EQ(e.refus, GetParam().refus);
    EXPECT_EQ(e.images, GetParam().images);
    // What the decoders get: nothing when refused, else a GIF closed by its trailer.
    if (e.refus == Refus::aucun) {
        ASSERT_FALSE(e.octets.empty());
        // The first six bytes come back unchanged, so a GIF87a source stays GIF87a in what the
        // decoders get.
        EXPECT_EQ(e.octets.substr(0, 6), GetParam().octets.substr(0, 6));
        EXPECT_EQ(e.octets.back(), '\x3B');
        EXPECT_TRUE(bornes::texte_refus(e).empty());
    } else {
        EXPECT_TRUE(e.octets.empty());
        EXPECT_NE(bornes::texte_refus(e).find("le bandeau restera vide"), std::string::npos) << bornes::texte_refus(e);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BanniereBornes,
    ::testing::Values(
        Cas{"deux images", Gif{}.octets(), Refus::aucun, 2},
        Cas{"GIF87a", "GIF87a" + Gif{}.octets().substr(6), Refus::aucun, 2},
        Cas{"une image puis des zéros", Gif{.images = 1, .fin = false}.octets() + std::string(100000, '\0'),
            Refus::aucun, 1},
        Cas{"coupé au milieu de la deuxième image", Gif{}.octets().substr(0, 50), Refus::aucun, 1},
        Cas{"en-tête seul", "GIF89a", Refus::sans_image, 0},
        Cas{"écran sans image", Gif{.images = 0}.octets(), Refus::sans_image, 0},
        Cas{"sans table de couleurs", [] {
                std::string g = Gif{}.octets();
                g[10] = '\0';
                return g.erase(13, 6);
            }(), Refus::sans_image, 0},
        Cas{"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\x01\x86\xA0\0\x01\x86\xA0", 24), Refus::pas_un_gif, 0},
        Cas{"BMP", std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x30\x75\0\0\x30\x75\0\0", 26), Refus::pas_un_gif, 0},
        Cas{"PPM", "P6\n60000 60000\n255\n", Refus::pas_un_gif, 0},
        Cas{"SVG", "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg/>", Refus::pas_un_gif, 0},
        Cas{"GIF8 sans version", "GIF8" + Gif{}.octets().substr(6), Refus::pas_un_gif, 0},
        Cas{"écran de 2048 x 2048", Gif{.ecran_l = 2048, .ecran_h = 2048, .images = 40, .centiemes = 0}.octets(),
            Refus::trop_grande, 40},
        Cas{"écran de 3000 x 10", Gif{.ecran_l = 3000, .ecran_h = 10}.octets(), Refus::trop_grande, 2},
        Cas{"image hors de l'écran", Gif{.x = 2000, .y = 2000}.octets(), Refus::trop_grande, 2},
        Cas{"image plus grande que l'écran", Gif{.l = 1100, .h = 1100}.octets(), Refus::trop_grande, 2},
        Cas{"1001 images", Gif{.images = 1001}.octets(), Refus::trop_d_images, 1001},
        Cas{"1000 images", Gif{.images = 1000}.octets(), Refus::aucun, 1000},
        Cas{"40 images de 1000 x 1000 sans délai", Gif{.ecran_l = 1000, .ecran_h = 1000, .images = 40, .centiemes = 0}.octets(),
            Refus::trop_rapide, 40},
        Cas{"40 images de 1000 x 1000 à 25 centièmes", Gif{.ecran_l = 1000, .ecran_h = 1000, .images = 40, .centiemes = 25}.octets(),
            Refus::aucun, 40},
        Cas{"une image de 1024 x 1024", Gif{.ecran_l = 1024, .ecran_h = 1024, .images = 1, .centiemes = 0}.octets(),
            Refus::aucun, 1},
        Cas{"bandeau de 466 x 52 à 20 ms", Gif{.ecran_l = 466, .ecran_h = 52}.octets(), Refus::aucun, 2},
        Cas{"plus lourd que la borne", Gif{}.octets() + std::string(bornes::taille_banniere_max, '\0'), Refus::trop_lourd, 0}),
    [](const auto& info) {
        // Test names may hold only letters, digits and '_': every other byte becomes '_'. Under
        // the default C locale each byte of a UTF-8 accent fails isalnum, so "deuxième" gives
        // "deuxi__me".
        std::string n;
        for (const char c : std::string(info.param.nom))
            n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// Played delays: a delay of 0 or 10 ms plays for 100 ms, as browsers play it,
// and the decoders read it so from the bytes they get.
TEST(BanniereDelais, LePlancherEstEcritDansCeQueLesDecodeursLisent)
{
    // Written delay in centiseconds against played delay in ms: 0, 1 and 10 play 100 ms, 2 plays
    // 20, 50 plays 500; -1 leaves out the control blocks and also plays 100.
    struct {
        int centiemes;
        int joue_ms;
    } const cas[] = {{0, 100}, {1, 100}, {2, 20}, {10, 100}, {50, 500}, {-1, 100}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.centiemes);
        const std::string source = Gif{.images = 3, .centiemes = c.centiemes}.octets();
        const bornes::Examen e = bornes::examiner_gif(source);
        ASSERT_EQ(e.refus, Refus::aucun);
        // Three frames, so duree_ms is three times the played delay: 3 × 20 = 60 ms for 2
        // centiseconds.
        EXPECT_EQ(e.duree_ms, 3 * c.joue_ms);
        // Every frame of the output has its control block with the played delay.
        const std::string attendu = Gif{.images = 3, .centiemes = c.joue_ms / 10}.octets();
        EXPECT_EQ(e.octets, attendu);
        // delai_min_ms is the written delay in ms, 0 when no control block is present, and -1 for
        // a single frame.
        EXPECT_EQ(e.delai_min_ms, c.centiemes < 0 ? 0 : c.centiemes * 10);
    }
    EXPECT_EQ(bornes::examiner_gif(Gif{.images = 1}.octets()).delai_min_ms, -1);
}

TEST(BanniereDelais, CeQuiSuitLaDerniereImageEntiereNestPasDonne)
{
    const std::string une = Gif{.images = 1}.octets();
    // The one-frame GIF with its trailer removed, followed by 5000 zeros: the output is cut after
    // the whole frame and the trailer restored, giving back exactly the original.
    const std::string source = une.substr(0, une.size() - 1) + std::string(5000, '\0');
    EXPECT_EQ(bornes::examiner_gif(source).octets, une);
}

// The file's size is known before any byte is read: a sparse file of 50 GB
// is refused without reading it.
TEST(BanniereFichier, TailleLueAvantLeContenu)
{
    // Named with gtest's random seed so runs under different seeds get separate folders.
    const auto dossier = std::filesystem::temp_directory_path() / ("bornes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dossier);
    const auto creux = dossier / "creux.gif";
    {
        std::ofstream f(creux, std::ios::binary);
        f << Gif{.images = 1, .fin = false}.octets();
    }
    // Grows the file to 50 GiB; only the 43 bytes written hold data, so the test relies on the
    // size being read from the file system.
    std::filesystem::resize_file(creux, 50LL * 1024 * 1024 * 1024);
    const bornes::Examen e = bornes::examiner_banniere(creux.string());
    EXPECT_EQ(e.refus, Refus::trop_lourd);
    EXPECT_EQ(e.taille, 50LL * 1024 * 1024 * 1024);
    // 50 GiB expressed in units of 1024 × 1024 bytes is 50 × 1024 = 51200.
    EXPECT_NE(bornes::texte_refus(e).find("51200 Mo"), std::string::npos) << bornes::texte_refus(e);

    const auto bon = dossier / "bon.gif";
    {
        std::ofstream f(bon, std::ios::binary);
        f << Gif{}.octets();
    }
    EXPECT_EQ(bornes::examiner_banniere(bon.string()).refus, Refus::aucun);
    // A folder and a missing file are both illisible, not pas_un_gif or trop_lourd.
    EXPECT_EQ(bornes::examiner_banniere(dossier.string()).refus, Refus::illisible);
    EXPECT_EQ(bornes::examiner_banniere((dossier / "absent.gif").string()).refus, Refus::illisible);
    std::filesystem::remove_all(dossier);
}

// A catalogue item is cut when read, whatever its kind; the list holds a
// bounded number of entries.
TEST(CatalogueBornes, ArticlesEtEntreesCoupes)
{
    // Items: a 1 MiB name after '@', a short author, a 100000-character quoted item, a path, and
    // an unclosed quote followed by 10000 line ends.
    const std::string nom_long(1024 * 1024, 'N');
    const std::string contenu = "@" + nom_long + "\r\nauteur\r\n\"" + std::string(100000, 'd') + "\"\r\nD:\\x\r\n"
                                + "\"jamais fermé\r\n" + std::string(10000, '\n');
    dalmor::LecteurArticles lecteur(contenu);
    const std::string_view premier = lecteur.suivant();
    EXPECT_EQ(premier.size(), bornes::longueur_article_max);
    EXPECT_TRUE(lecteur.coupe());
    // entier() gives the uncut item, '@' included: 1 MiB + 1 characters.
    EXPECT_EQ(lecteur.entier().size(), nom_long.size() + 1);
    EXPECT_EQ(lecteur.suivant(), "auteur");
    EXPECT_FALSE(lecteur.coupe());
    EXPECT_EQ(lecteur.suivant().size(), bornes::longueur_article_max);
    EXPECT_EQ(lecteur.suivant(), "D:\\x");
    // The unclosed quote swallows the line ends after it, so this last item is cut at the bound
    // and nothing follows.
    EXPECT_EQ(lecteur.suivant().size(), bornes::longueur_article_max);
    EXPECT_TRUE(lecteur.fin());

    const std::vector<std::string> noms = dalmor::noms_entrees(contenu);
    ASSERT_EQ(noms.size(), 1u);
    // The name is taken from the cut item, so the '@' costs it one character of the bound.
    EXPECT_EQ(noms[0].size(), bornes::longueur_article_max - 1);

    std::string beaucoup;
    for (std::size_t i = 0; i < bornes::entrees_max + 10; ++i)
        beaucoup += "@e" + std::to_string(i) + ",a,c,p,d\n";
    // The list stops at entrees_max even with 10 more entries, and trouver_fiche refuses any index
    // from entrees_max on, the last allowed being entrees_max - 1.
    EXPECT_EQ(dalmor::noms_entrees(beaucoup).size(), bornes::entrees_max);
    EXPECT_TRUE(dalmor::trouver_fiche(beaucoup, bornes::entrees_max - 1).has_value());
    EXPECT_FALSE(dalmor::trouver_fiche(beaucoup, bornes::entrees_max).has_value());
}

} // namespace
