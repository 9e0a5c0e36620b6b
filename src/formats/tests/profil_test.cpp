/*
 * Tests lire_profil, which returns a key's value from a section of an INI file, and ligne_profil
 * and section_profil, which give the line numbers of keys and sections. Each row of cas_profil()
 * is written to interface.ini in a fresh ArbreTemporaire and looked up with its own section, key,
 * default and size. The other tests write their own files: missing paths, backslash paths in
 * another case, very long lines, the 16 MB read cap, random bytes and a named pipe. The expected
 * values set the rules: case is folded but accents are not, the first section and the first key
 * win, and CR LF, LF and lone CR all end a line.
 */
#include "formats/profil.h"

#include "platform/testing/arbre_temporaire.h"


#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using dalmor::lire_profil;
using dalmor::test::ArbreTemporaire;
using dalmor::test::cp1252;

namespace {

// One lookup: the file's bytes, the section, key and default passed to lire_profil, the size
// argument and the value expected. A size of 50 gives at most 49 characters, 0 gives the whole
// value and 1 gives an empty one.
struct CasProfil {
    const char* nom;
    std::string contenu;
    std::string section;
    std::string cle;
    std::string defaut;
    int taille;
    std::string attendu;
};

void PrintTo(const CasProfil& c, std::ostream* os) { *os << c.nom; }

// Written as the CD's authors write it: Windows-1252 and CR LF.
std::string ini(const std::string& texte)
{
    // Each \n becomes \r\n and every other character is copied, so "[A]\nx=1\n" becomes
    // "[A]\r\nx=1\r\n" before the conversion.
    std::string t;
    for (const char c : texte)
        t += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return cp1252(t);
}

const std::string credit = std::string("Interface CD Zelvo - Orim et Sabu");
const std::string long60 = std::string("http://www.zelvo.example/partenaires/abcdefghijklmnopqrstuvw");

std::vector<CasProfil> cas_profil()
{
    const std::string fichier = "[Numéro en cours]\nnumero=60\n"
                                "[cyclage en secondes]\n  duree  =\t2,5  \n"
                                "[Auteurs]\nCopyright=" + credit + " et toute l'équipe du CD de ce mois-ci\n"
                                "[URL des bannières]\n1=" + long60 + "\n2=\n";
    const std::string octets = ini(fichier);
    return {
        {"valeur simple", octets, "Numéro en cours", "numero", "", 50, "60"},
        {"section sans casse, é majuscule", octets, "NUMÉRO EN COURS", "NUMERO", "", 50, "60"},
        {"section sans casse, è majuscule", octets, "url des BANNIÈRES", "1", "fault", 0, long60},
        {"é ne vaut pas e", octets, "Numero en cours", "numero", "x", 50, "x"},
        {"blancs autour de la clé et de la valeur", octets, "cyclage en secondes", "duree", "", 50,
         "2,5"},
        {"valeur coupée à 49 caractères", octets, "URL des bannières", "1", "fault", 50,
         long60.substr(0, 49)},
        {"Copyright lu en entier", octets, "Auteurs", "Copyright", "", 0,
         credit + " et toute l'équipe du CD de ce mois-ci"},
        {"valeur vide présente", octets, "URL des bannières", "2", "fault", 50, ""},
        {"clé absente", octets, "URL des bannières", "3", "fault", 50, "fault"},
        {"section absente", octets, "Inconnue", "numero", "fault", 50, "fault"},
        {"clé d'une autre section", octets, "Auteurs", "numero", "", 50, ""},
        {"défaut coupé aussi", octets, "Inconnue", "x", std::string(60, 'd'), 50, std::string(49, 'd')},
        {"tampon de 1", octets, "Numéro en cours", "numero", "", 1, ""},
        {"fins de ligne LF", cp1252("[A]\nx=1\ny=2\n"), "A", "y", "", 50, "2"},
        {"fins de ligne CR seules", cp1252("[A]\rx=1\ry=2\r"), "A", "y", "", 50, "2"},
        {"fins mêlées, dernière ligne sans fin", cp1252("[A]\r\nx=1\ny=2"), "A", "y", "", 50, "2"},
        {"marque UTF-8", std::string("\xEF\xBB\xBF[Numéro]\r\nclé=été\r\n"), "numéro", "CLÉ", "", 50,
         "été"},
        // Each byte that is not UTF-8 reads as U+FFFD, as any UTF-8 decoder gives it.
        {"marque UTF-8, octets qui n'en sont pas", std::string("\xEF\xBB\xBF[A]\r\nx=a\xE9\xFF" "b\xC3\r\n"), "A", "x",
         "", 50, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {"sans marque: Windows-1252", std::string("[A]\r\nx=\x80 \x9C\xE9\r\n"), "A", "x", "", 50,
         std::string("€ œé")},
        {"première clé gagne", cp1252("[A]\nx=1\nX=2\n"), "A", "x", "", 50, "1"},
        {"seule la première section compte", cp1252("[A]\ny=1\n[B]\n[a]\nx=2\n"), "A", "x", "d", 50,
         "d"},
        {"guillemets ôtés, blancs intérieurs gardés", cp1252("[A]\nx=\"  a b  \"\n"), "A", "x", "", 50,
         "  a b  "},
        {"apostrophes ôtées", cp1252("[A]\nx='L'interface'\n"), "A", "x", "", 50, "L'interface"},
        {"guillemet seul gardé", cp1252("[A]\nx=\"abc\n"), "A", "x", "", 50, "\"abc"},
        {"commentaire ignoré", cp1252("[A]\n;x=1\nx=2\n"), "A", "x", "", 50, "2"},
        {"ligne sans égal ignorée", cp1252("[A]\nx\nx=3\n"), "A", "x", "", 50, "3"},
        {"égal dans la valeur", cp1252("[A]\nu=http://a/?b=c\n"), "A", "u", "", 50, "http://a/?b=c"},
        {"en-tête sans crochet fermant", cp1252("[A]\n[B\nx=1\n"), "A", "x", "", 50, "1"},
        {"blancs dans l'en-tête", cp1252("  [ A ]  \n x = 1\n"), "a", "X", "", 50, "1"},
        {"NUL coupe la ligne", std::string("[A]\nx=ab\0cd\ny=2\n", 16), "A", "x", "", 50, "ab"},
        {"NUL puis la suite du fichier", std::string("[A]\nx=ab\0cd\ny=2\n", 16), "A", "y", "", 50, "2"},
        {"fichier vide", std::string(), "A", "x", "d", 50, "d"},
    };
}

class ProfilTable : public ::testing::TestWithParam<CasProfil> {};

TEST_P(ProfilTable, LitLaValeurAttendue)
{
    const CasProfil& c = GetParam();
    ArbreTemporaire arbre;
    const std::string chemin = arbre.ecrire("interface.ini", c.contenu);
    // << c.nom puts the row's name in the failure message, since the test names below are only
    // indices.
    EXPECT_EQ(lire_profil(c.section, c.cle, c.defaut, chemin, c.taille), c.attendu) << c.nom;
}

// Rows are named cas0, cas1 and so on by index, because their nom holds spaces and accents that
// test names cannot.
INSTANTIATE_TEST_SUITE_P(Cas, ProfilTable, ::testing::ValuesIn(cas_profil()),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

TEST(Profil, FichierAbsentOuDossierDonneLeDefaut)
{
    ArbreTemporaire arbre;
    EXPECT_EQ(lire_profil("A", "x", "fault", arbre.racine() + "/absent.ini"), "fault");
    EXPECT_EQ(lire_profil("A", "x", "fault", arbre.dossier("dossier.ini")), "fault");
    // An empty path is handled like a missing file and gives the default.
    EXPECT_EQ(lire_profil("A", "x", "fault", std::string()), "fault");
}

TEST(Profil, CheminAvecBarresInversesEtAutreCasse)
{
    ArbreTemporaire arbre;
    arbre.ecrire("zelvo/interface/interface.ini", ini("[Numéro en cours]\nnumero=60\n"));
    // The file was written in lower case with slashes, and the lookup by a backslash path in
    // another case must still find it.
    const std::string chemin = arbre.racine() + "\\ZELVO\\Interface\\INTERFACE.INI";
    EXPECT_EQ(lire_profil("Numéro en cours", "numero", "", chemin), "60");
}

TEST(Profil, LigneDUnMegaOctetCoupee)
{
    ArbreTemporaire arbre;
    const std::string longue(1024 * 1024, 'a');
    const std::string chemin = arbre.ecrire("a.ini", "[A]\r\nx=" + longue + "\r\ny=2\r\n");
    // With the default size a 1 MB value comes back as 49 characters. With size 0 it comes back
    // whole, and the key after it is still read.
    EXPECT_EQ(lire_profil("A", "x", "", chemin), std::string(49, 'a'));
    EXPECT_EQ(lire_profil("A", "x", "", chemin, 0).size(), longue.size());
    EXPECT_EQ(lire_profil("A", "y", "", chemin), "2");
}

// Only the first 16 MB are read: a value running past them is cut there, and
// a key beyond them is missing. The read asks for the file's own size up to
// that cap, never for the cap itself (which reserved 16 MB on every lookup).
TEST(Profil, SeizePremiersMegaOctetsSeulement)
{
    constexpr std::size_t limite = 16 * 1024 * 1024;
    ArbreTemporaire arbre;
    const std::string debut = "[A]\r\nx=1\r\ny=";
    // The value of y starts inside the cap and runs 10 bytes past it, so the cut falls inside y
    // and z lies wholly beyond the cap.
    std::string contenu = debut + std::string(limite - debut.size() + 10, 'b') + "\r\nz=2\r\n";
    const std::string chemin = arbre.ecrire("grand.ini", contenu);
    contenu.clear();
    EXPECT_EQ(lire_profil("A", "x", "", chemin), "1");
    // The value of y is cut exactly at byte limite, so its length is the cap less the bytes of
    // debut.
    EXPECT_EQ(lire_profil("A", "y", "", chemin, 0).size(), limite - debut.size());
    EXPECT_EQ(lire_profil("A", "z", "absent", chemin), "absent");
    // A small file is read whole, its last line included.
    const std::string petit = arbre.ecrire("petit.ini", "[A]\r\nz=2");
    EXPECT_EQ(lire_profil("A", "z", "", petit), "2");
}

TEST(Profil, OctetsQuelconquesNeFontRienTomber)
{
    ArbreTemporaire arbre;
    std::string brut(64 * 1024, '\0');
    // A fixed seed keeps the 64 KB of noise the same on every run.
    std::mt19937 alea(1234);
    for (char& o : brut)
        o = char(alea() % 256);
    const std::string chemin = arbre.ecrire("bruit.ini", brut);
    // Expected to come back one byte long, the length of the default "d".
    EXPECT_EQ(lire_profil("Auteurs", "Copyright", "d", chemin).size(), 1);
    // The same noise after a real entry: the entry is still found.
    const std::string chemin2 = arbre.ecrire("bruit2.ini", "[A]\nx=1\n" + brut);
    EXPECT_EQ(lire_profil("A", "x", "", chemin2), "1");
}

#ifndef _WIN32
TEST(Profil, TubeNommeNeBloquePas)
{
    ArbreTemporaire arbre;
    const std::string chemin = arbre.racine() + "/tube.ini";
    // With no writer, opening a FIFO for reading blocks, so the lookup must give the default
    // instead of waiting.
    ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0);
    EXPECT_EQ(lire_profil("A", "x", "fault", chemin), "fault");
}
#endif

} // namespace

namespace {

// The lines the disc makers' checker points at are those the reader uses:
// the first section of its name, the first of two equal keys; CR LF, LF and
// lone CR all end a line.
TEST(Profil, LignesDesClesEtDesSections)
{
    using dalmor::ligne_profil;
    using dalmor::section_profil;
    ArbreTemporaire arbre;
    const std::string chemin = arbre.ecrire(
        "interface.ini", cp1252("; en-tête\r\n[Auteurs]\r\nCopyright=x\r\n\r\n[URL des bannières]\n"
                                "1=a\r2=b\r\n; commentaire\r\nsans égal\r\n1=doublon\r\n"
                                "[url des BANNIÈRES]\r\n3=c\r\n"));
    EXPECT_EQ(ligne_profil("auteurs", "COPYRIGHT", chemin), 3);
    EXPECT_EQ(ligne_profil("URL des bannières", "1", chemin), 6);
    EXPECT_EQ(ligne_profil("URL des bannières", "2", chemin), 7);
    // Key 3 exists only under the second header of the same name, which the reader ignores.
    EXPECT_EQ(ligne_profil("URL des bannières", "3", chemin), std::nullopt);
    EXPECT_EQ(ligne_profil("Absente", "1", chemin), std::nullopt);

    const dalmor::SectionProfil s = section_profil("URL des bannières", chemin);
    EXPECT_EQ(s.ligne, 5);
    ASSERT_EQ(s.cles.size(), 3u);
    EXPECT_EQ(s.cles[0].cle, "1");
    EXPECT_EQ(s.cles[1].ligne, 7);
    EXPECT_EQ(s.cles[2].cle, "1");
    EXPECT_EQ(s.cles[2].ligne, 10);
    EXPECT_EQ(section_profil("Absente", chemin).ligne, 0);
    EXPECT_EQ(section_profil("A", arbre.racine() + "/absent.ini").ligne, 0);
}

} // namespace
