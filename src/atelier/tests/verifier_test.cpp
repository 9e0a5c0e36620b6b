// The checker against small media trees, each with one mistake of the kind the
// magazine's team makes by hand: every one must get a finding that names the
// file, the line and what the reader of the CD will see; the sound tree gets
// none.

#include "atelier/sondes_fenetre.h"
#include "atelier/verifier.h"

#include "atelier/tests/arbre_atelier.h"
#include "platform/testing/impression.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace dalmor::atelier {

// Declared in the checker's own namespace so googletest finds it by argument lookup: a failing
// assertion on a Constat, or PrintToString on a vector of them, prints the checker's one-line form
// rather than raw bytes.
inline void PrintTo(const Constat& c, std::ostream* os) { *os << ligne_constat(c).toStdString(); }

namespace {

using namespace test;

// Runs the checker over a tree the way the tests need it, with window probes built on the same
// root, and without the out-parameter that collects what was read.
std::vector<Constat> verifier_arbre(const Arbre& arbre)
{
    SondesFenetre sondes(arbre.racine());
    return verifier(arbre.racine(), sondes);
}

// The default Arbre is the sound tree. Each finding becomes its own failure with its full line, so
// a regression shows every stray finding and not just a count.
TEST(Verifier, ArbreSainSansConstat)
{
    Arbre arbre;
    const std::vector<Constat> constats = verifier_arbre(arbre);
    for (const Constat& c : constats)
        ADD_FAILURE() << ligne_constat(c).toStdString();
}

// One mistake, and the finding it must get: file, line (0: the whole file),
// gravity and a piece of the message that says what the reader will see.
struct Cas {
    // Printed by PrintTo below, so a failing parameterised case names its mistake rather than its
    // index alone.
    const char* nom;
    // Damages the default sound tree in place; it runs before the checker, on a fresh Arbre for
    // each case.
    std::function<void(Arbre&)> abimer;
    // Path relative to the tree root; left empty in the cases that must produce no finding at all.
    QString chemin;
    // Line within chemin; 0 stands for a finding on the whole file, as for a missing or unreadable
    // file.
    int ligne;
    Gravite gravite;
    // Must appear inside the matching finding's message. When empty, the case is one the interface
    // forgives and the test requires no finding at all, whatever chemin, ligne and gravite say.
    QString extrait;
    // A piece of message that no finding may hold: the consequences of the
    // mistake, said in place of the mistake itself.
    QString sans = {};
};

// Gives googletest a readable parameter in failure output; test names are still built from the
// index.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

// Paths shared by many rows of the table, written the way findings report them: relative, with
// forward slashes.
const QString ini = QStringLiteral("zelvo/interface/interface.ini");
const QString txt0 = QStringLiteral("zelvo/interface/txt/text_00.txt");
// Ends with a slash, so pub + "x21.gif" gives the banner's full relative path.
const QString pub = QStringLiteral("zelvo/interface/pub/");
// One-letter aliases keep each row of the table on few lines.
constexpr Gravite E = Gravite::Erreur;
constexpr Gravite A = Gravite::Avertissement;

void code(Arbre& a, const QString& c) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda", c))); }

std::vector<Cas> cas()
{
    return {
        // interface.ini
        {"ini absent", [](Arbre& a) { a.effacer("zelvo/interface/interface.ini"); }, ini, 0, E,
         "refusera de démarrer"},
        {"ligne de crédit changée", [](Arbre& a) { a.ini("Orim et Sabu", "Orim & Sabu"); }, ini, 6, E,
         "refusera de démarrer"},
        {"pas de numéro", [](Arbre& a) { a.ini("numero=60\n", ""); }, ini, 1, E, "numéro restera vide"},
        {"adresse coupée à 49", [](Arbre& a) { a.ini("https://www.example.org/", "https://www.example.org/" + QString(40, u'x')); },
         ini, 8, E, "coupée aux 49 premiers : un clic ouvrira « https://www.example.org/xxxx"},
        {"période illisible", [](Arbre& a) { a.ini("duree=5", "duree=cinq"); }, ini, 4, A,
         "la remplacera par 10 s"},
        {"période selon la langue", [](Arbre& a) { a.ini("duree=5", "duree=2,5"); }, ini, 4, A,
         "dépend de la langue du système"},
        {"UTF-8 sans BOM", [](Arbre& a) { a.ecrire("zelvo/interface/interface.ini", ini_sain.toUtf8()); }, ini, 1,
         E, "voit « [NumÃ©ro en cours] »"},
        {"section sans accent", [](Arbre& a) { a.ini("[URL des bannières]", "[URL des bannieres]"); }, ini, 7, A,
         "la section [URL des bannieres] n'est pas celle-là pour l'interface, qui cherche [URL des bannières] à "
         "l'accent près : un clic sur l'une des 2 bannières n'ouvrira rien"},
        {"ini en UTF-16",
         [](Arbre& a) {
             // QChar::ByteOrderMark is U+FEFF. Writing the UTF-16 code units as raw bytes, two per
             // unit in host order, gives a file that opens with a UTF-16 byte order mark.
             const QString t = QChar(QChar::ByteOrderMark) + ini_sain;
             a.ecrire("zelvo/interface/interface.ini",
                      QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2));
         },
         ini, 1, E, "fichier en UTF-16"},
        {"clé sans bannière", [](Arbre& a) { a.ini("2=root", "3=https://www.example.com/\n2=root"); }, ini, 9, A,
         "clé « 3 » sans bannière"},
        {"bannière sans clé", [](Arbre& a) { a.ini("2=root\\zelvo\\docs\\page.html\n", ""); }, ini, 7, A,
         "la bannière 2 (« 2_b.gif ») n'a pas de clé"},
        {"cible root absente", [](Arbre& a) { a.ini("page.html", "absente.html"); }, ini, 9, E,
         "n'existe pas sur le CD (« zelvo\\docs\\absente.html » manque"},
        {"Root en majuscule", [](Arbre& a) { a.ini("2=root", "2=Root"); }, ini, 9, E, "« root » en minuscules"},
        {"casse de la cible sans effet", [](Arbre& a) { a.ini("zelvo\\docs\\page.html", "ZELVO\\Docs\\Page.HTML"); }, {}, 0, E, {}},

        // catalogues
        {"catalogue absent", [](Arbre& a) { a.effacer("zelvo/interface/txt/text_03.txt"); },
         "zelvo/interface/txt/text_03.txt", 0, E, "la liste de la rubrique « Hardware » restera vide"},
        {"catalogue sans entrée", [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_03.txt", windows("Rien ce mois-ci\n")); },
         "zelvo/interface/txt/text_03.txt", 0, E,
         "aucune entrée (aucune ligne ne commence par @) : la liste de la rubrique « Hardware » restera vide et son "
         "secteur de la roue ne mènera à rien ; ajoutez-y au moins une fiche"},
        {"fiche coupée en fin de fichier",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows("@Agenda\nEditions Test\nS!F100!E!F\n")); },
         txt0, 1, E, "coupée par la fin du fichier (2 lignes sur les quatre"},
        {"ligne manquante au milieu",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows("@Agenda\nEditions Test\nS!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\n"
                              "@Budget\nEditions Test\nS!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\nUn budget.\n"));
         },
         txt0, 1, E, "son descriptif est la ligne « @Budget » (ligne 5)"},
        {"statut inconnu", [](Arbre& a) { code(a, "X!F100!E!F"); }, txt0, 4, E, "ni statut ni prix"},
        {"virgule dans un nom sans guillemets",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda, notes"))); }, txt0, 2, E,
         "le nom « Agenda, notes » contient une virgule sans guillemets : l'interface le coupe à « Agenda » et lit "
         "« notes » comme l'auteur, ce qui décale toute la fiche (statut, prix, cible et descriptif faux) ; "
         "écrivez-le entre guillemets : \"@Agenda, notes\"",
         "inconnu dans le code"},
        {"virgule dans un auteur sans guillemets",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows("Catalogue\n@Agenda\nDupont, Durand\nS!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\nUn agenda.\n"));
         },
         txt0, 3, E,
         "l'auteur « Dupont, Durand » contient une virgule sans guillemets : l'interface le coupe à « Dupont » et lit "
         "« Durand » comme le code",
         "n'existe pas"},
        {"virgule dans un descriptif sans guillemets",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Capture", "F!!E!F", "D:\\zelvo\\prog\\lancer.sh",
                                        "Captures full screen, windows, regions")));
         },
         txt0, 6, E,
         "le descriptif contient une virgule sans guillemets : le panneau n'en montrera que « Captures full screen » et "
         "perdra « windows, regions » ; écrivez-le entre guillemets : \"Captures full screen, windows, regions\""},
        {"texte après un descriptif entre guillemets",
         [](Arbre& a) {
             // A quoted description followed by more text is only a warning: the quoted part is
             // still shown whole.
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Capture", "F!!E!F", "D:\\zelvo\\prog\\lancer.sh", "\"Captures\", et plus")));
         },
         txt0, 6, A, "la ligne continue après le descriptif entre guillemets (« et plus »)"},
        // Items may share a line, as long as the record keeps its four.
        {"auteur et code sur une ligne",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows("Catalogue\n@Agenda\nDupont, S!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\nUn agenda.\n\n"));
         },
         {}, 0, E, {}},
        {"virgule finale après le code",
         [](Arbre& a) { code(a, "S!F100!E!F,"); }, txt0, 4, E,
         "le code « S!F100!E!F, » contient une virgule sans guillemets : l'interface le coupe à « S!F100!E!F » et lit "
         "«  » comme le chemin", "n'existe pas"},
        {"fiche vide en fin de catalogue",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda") + "@\n\n\n\n\n")); },
         txt0, 7, E, "fiche vide (une ligne « @ » puis quatre lignes blanches) : la liste montrera une ligne blanche",
         "statut «  »"},
        {"guillemets non fermés",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Agenda", "S!F100!E!F", "D:\\zelvo\\prog\\lancer.sh", "\"Un agenda.")
                              + catalogue("Budget", "S!F100!E!F", "D:\\zelvo\\prog\\lancer.sh", "\"Un budget.\"").mid(18)));
         },
         txt0, 6, E,
         "les guillemets ouverts ligne 6 ne se ferment qu'à la ligne 11 : les lignes qui suivent, dont l'entrée "
         "« @Budget », sont lues comme un seul texte et disparaissent de la liste ; fermez les guillemets à la fin de "
         "la ligne 6",
         "la ligne continue"},
        {"guillemets jamais fermés",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Agenda", "S!F100!E!F", "D:\\zelvo\\prog\\lancer.sh", "\"Un agenda.")
                              + catalogue("Budget").mid(18)));
         },
         txt0, 6, E, "les guillemets ouverts ligne 6 ne se ferment jamais"},
        {"ligne @ seule en fin de catalogue",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda") + "@\n\n")); },
         txt0, 7, E, "une ligne « @ » seule en fin de fichier : la liste montrera une ligne blanche", "«  »"},
        {"ligne vide au milieu d'une fiche",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows("Catalogue\n@Agenda\nEditions Test\n\nS!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\nUn agenda.\n"));
         },
         txt0, 4, E,
         "ligne vide au milieu de la fiche, là où l'on attend le code : l'interface la lit comme le code et décale la "
         "suite (« S!F100!E!F » lu comme le chemin, fiche fausse) ; supprimez la ligne 4",
         "code vide"},
        {"ligne vide à la place du descriptif",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows("Catalogue\n@Agenda\nEditions Test\nS!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\n\nUn agenda.\n"));
         },
         txt0, 6, A, "ligne vide à la place du descriptif : le panneau n'en montrera aucun, et « Un agenda. » qui suit est perdu"},
        // Blank lines between records are no part of them.
        {"lignes vides entre les fiches",
         [](Arbre& a) {
             // Blank lines between complete records must be skipped without any finding.
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Agenda") + "\n\n" + catalogue("Budget").mid(18) + "\n"));
         },
         {}, 0, E, {}},
        {"@ oublié devant un nom",
         [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Agenda") + catalogue("Budget").mid(19) + catalogue("Cuisine").mid(18)));
         },
         txt0, 7, E,
         "les lignes 7 à 11 (« Budget »…) ont la forme d'une fiche mais pas de « @ » devant le nom : elles suivent la "
         "fiche de « Agenda » sans en faire partie, et la liste n'en montrera rien ; écrivez « @Budget »"},
        // Author and code on one line, an empty author, then a note: as written.
        {"auteur et code sur une ligne, puis une note",
         [](Arbre& a) {
             // Combines three tolerated shapes: author and code on one line, a note after a
             // record, and an empty author line. Each is read as written, so no finding is
             // allowed.
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows("Catalogue\n@Agenda\nDupont, S!F100!E!F\nD:\\zelvo\\prog\\lancer.sh\nUn agenda.\n"
                              "Mis à jour le 12/08\n@Budget\n\nF!!E!F\nD:\\zelvo\\prog\\lancer.sh\nUn budget.\n"
                              "Voir aussi, la rubrique Outils\n"));
         },
         {}, 0, E, {}},
        // The authors' notes between records are skipped, as they mean.
        {"notes entre les fiches",
         [](Arbre& a) {
             // Note lines between records belong to no record and must be skipped.
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Agenda") + "Mis à jour le 12/08\nVoir aussi la rubrique Outils\n" +
                              catalogue("Budget").mid(18)));
         },
         {}, 0, E, {}},
        {"code vide", [](Arbre& a) { code(a, ""); }, txt0, 4, E,
         "code vide : le panneau n'affichera ni statut ni prix, le bouton montrera l'installation et le drapeau sera "
         "anglais ; écrivez un code comme « S!F100!E!F »",
         "statut «  »"},
        {"statut inconnu avec un exemple", [](Arbre& a) { code(a, "SW!F100!E!F"); }, txt0, 4, E,
         "le code commence par l'un des statuts CS, S, F, CF et D, comme « S!F100!E!F »"},
        {"prix illisible", [](Arbre& a) { code(a, "S!F12A!E!F"); }, txt0, 4, E,
         "montant « 12A » du prix « F12A » : pas un nombre entier, le panneau affichera un prix vide ; écrivez la "
         "lettre de la monnaie puis un nombre entier, comme « F150 »"},
        // A price with cents: quoting it would only make another error.
        {"montant à virgule", [](Arbre& a) { code(a, "S!E14,99!E!F"); }, txt0, 4, E,
         "le code « S!E14,99!E!F » a un montant à virgule : l'interface coupe le code à « S!E14 » et lit « 99!E!F » "
         "comme le chemin, ce qui décale toute la fiche ; un montant est un nombre entier, sans virgule (entre "
         "guillemets il serait refusé) : écrivez « S!E15!E!F »",
         "écrivez-le entre guillemets"},
        {"lettre de prix inconnue", [](Arbre& a) { code(a, "S!L100!E!F"); }, txt0, 4, E,
         "prix « L100 » illisible : le panneau affichera un prix vide ; écrivez la lettre de la monnaie puis un nombre "
         "entier, comme « F150 » (francs), « E25 » (euros) ou « $20 » (dollars)",
         "il commence par"},
        {"prix hors limites", [](Arbre& a) { code(a, "S!E40000!E!F"); }, txt0, 4, E, "hors limites"},
        {"action inconnue", [](Arbre& a) { code(a, "S!F100!X!F"); }, txt0, 4, A,
         "action « X » inconnue dans le code « S!F100!X!F » : le bouton montrera l'installation"},
        {"langue inconnue", [](Arbre& a) { code(a, "s!f100!e!q"); }, txt0, 4, A,
         "langue « Q » inconnue dans le code « s!f100!e!q » : le drapeau sera anglais"},
        {"point d'exclamation oublié", [](Arbre& a) { code(a, "S!F100!EF"); }, txt0, 4, A,
         "« F » est sauté et le drapeau sera anglais"},
        {"code sans action ni langue", [](Arbre& a) { code(a, "S!F100"); }, txt0, 4, A,
         "lit le prix comme action et comme langue"},
        {"cible absente",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda", "S!!E!F", "D:\\zelvo\\prog\\agenda.sh"))); },
         txt0, 5, E, "la cible « D:\\zelvo\\prog\\agenda.sh » n'existe pas sur le disque : le bouton n'ouvrira rien"},
        {"chemin sans lettre de lecteur",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda", "S!!E!F", "zelvo\\prog\\lancer.sh"))); },
         txt0, 5, E, "les deux premiers caractères sont ignorés"},
        {"programme non exécutable",
         [](Arbre& a) {
             // The script is rewritten, then its permissions are narrowed to owner read and write,
             // so no execute bit remains.
             a.ecrire("zelvo/prog/lancer.sh", "#!/bin/sh\n");
             QFile(a.chemin("zelvo/prog/lancer.sh")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         txt0, 5, E, "n'est pas exécutable sur le disque"},
        {"nom coupé dans la liste", [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Gestionnaire_de_mots_de_passe"))); },
         txt0, 2, A, "trop long pour la liste : elle le montrera coupé à son bord"},
        // The chosen row is drawn where the free one is: a name that just fits
        // stays whole once chosen.
        {"nom juste à la largeur de la liste", [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Recettes de Mamie Zoé"))); },
         txt0, 2, A, ""},
        {"nom coupé dans le titre", [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda des rendez-vous"))); },
         txt0, 2, A, "le nom « Agenda des rendez-vous » est coupé dans le titre du panneau : 1 ligne sur 2 visible"},
        {"nom sur deux lignes dans le titre",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda des rendez-vous et des fêtes"))); },
         txt0, 2, A, "1 ligne sur 2 visible"},
        {"descriptif coupé",
         [](Arbre& a) {
             // Each of the 60 'x' characters becomes "Un agenda ", giving a 600-character
             // description that overflows the panel.
             a.ecrire("zelvo/interface/txt/text_00.txt",
                      windows(catalogue("Agenda", "S!F100!E!F", "D:\\zelvo\\prog\\lancer.sh", QString(60, u'x').replace(u'x', QStringLiteral("Un agenda "))))); },
         txt0, 6, A, "le descriptif déborde du panneau"},
        {"deux entrées de même nom",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda") + catalogue("Agenda").mid(18))); },
         txt0, 7, A, "deux entrées s'appellent « Agenda » (voir la ligne 2)"},
        {"catalogue en UTF-8",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", catalogue("Création").toUtf8()); }, txt0, 2, E,
         "affichera « @CrÃ©ation »"},

        // banners
        {"plus de vingt bannières",
         [](Arbre& a) {
             // Writes x03 to x21, 19 banners on top of the tree's own two, so 21 in all.
             // Zero-padding to two digits keeps the names in numeric order, and the finding is
             // expected on x21.gif.
             for (int i = 3; i <= 21; ++i)
                 a.ecrire(QStringLiteral("zelvo/interface/pub/x%1.gif").arg(i, 2, 10, QLatin1Char('0')), gif_fixe(466, 52));
         },
         pub + "x21.gif", 0, E, "jamais affichée"},
        {"bannière illisible", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", "ce n'est pas une image"); },
         pub + "2_b.gif", 0, E, "le bandeau restera vide pendant son tour"},
        {"bannière vide", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", "GIF89a"); },
         pub + "2_b.gif", 0, E, "le bandeau restera vide pendant son tour"},
        {"bannière tronquée", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", gif_lent(466, 52).chopped(1)); },
         pub + "2_b.gif", 0, E, "fichier GIF tronqué (sa fin manque) : le bandeau n'en montrera que les 2 premières images"},
        {"bannière refusée", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", dalmor::test::gif_anime(3000, 3000)); },
         pub + "2_b.gif", 0, E, "image de 3000 x 3000 pixels, au-delà de"},
        {"bannière trop grande", [](Arbre& a) { a.ecrire("zelvo/interface/pub/1_a.gif", gif_fixe(600, 52)); },
         pub + "1_a.gif", 0, A, "plus grande que le bandeau : on n'en voit que les colonnes 3 à 469 et les lignes 2 à 51, le reste est coupé ; livrez les bannières en 466 x 52 pixels"},
        {"bannière coûteuse", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", dalmor::test::gif_anime(466, 52)); },
         pub + "2_b.gif", 0, A, "jusqu'à 50 par seconde"},

        // What a careless or hostile disc may hold: the interface refuses
        // or cuts it, and the checker says so at its file.
        {"bannière creuse de 50 Go",
         [](Arbre& a) { QFile(a.chemin("zelvo/interface/pub/2_b.gif")).resize(50LL << 30); },
         pub + "2_b.gif", 0, E, "fichier de 51200 Mo, au-delà des 2 Mo"},
        {"bannière PNG de 100000 x 100000",
         [](Arbre& a) {
             // Only a PNG signature and header chunk, never a full image. The expected finding is
             // the not-a-GIF one, not one about size.
             static const char png[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x06\0\0\0";
             // The explicit length keeps the embedded zero bytes, which a C-string constructor
             // would stop at, and drops the literal's closing NUL.
             a.ecrire("zelvo/interface/pub/2_b.gif", QByteArray(png, sizeof png - 1));
         },
         pub + "2_b.gif", 0, E, "ce n'est pas une image GIF"},
        {"bannière SVG", [](Arbre& a) { a.ecrire("zelvo/interface/pub/3_c.svg", "<?xml version=\"1.0\"?><svg/>"); },
         pub + "3_c.svg", 0, E, "ce n'est pas une image GIF"},
        {"bannière de 40 images de 2048 x 2048", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", dalmor::test::gif_anime(2048, 2048)); },
         pub + "2_b.gif", 0, E, "image de 2048 x 2048 pixels, au-delà de"},
        {"bannière trop rapide", [](Arbre& a) { a.ecrire("zelvo/interface/pub/2_b.gif", dalmor::test::gif_anime(1000, 1000)); },
         pub + "2_b.gif", 0, E, "pixels par seconde, au-delà des 4000000"},
        {"noms d'un mégaoctet",
         [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue(QString(1 << 20, u'N')))); },
         txt0, 2, E, "texte de 1048577 caractères : l'interface n'en lit que les 512 premiers"},
        {"première ligne de 20 Mo", [](Arbre& a) { a.ecrire("zelvo/interface/txt/text_00.txt", QByteArray(20 << 20, 'x')); },
         txt0, 1, E, "catalogue de 20971520 octets : l'interface n'en lit que les 4194304 premiers"},
        {"guillemet jamais fermé", [](Arbre& a) {
             a.ecrire("zelvo/interface/txt/text_00.txt", windows(catalogue("Agenda")) + "\"ouvert" + QByteArray(1'000'000, '\n')); },
         txt0, 7, E, "texte de 1000006 caractères"},
        {"trop d'entrées", [](Arbre& a) {
             QByteArray c = windows(catalogue("Agenda"));
             for (int i = 0; i < 5000; ++i)
                 c += "@e" + QByteArray::number(i) + ",a,S!F1!E!F,D:\\zelvo\\prog\\lancer.sh,d\n";
             a.ecrire("zelvo/interface/txt/text_00.txt", c); },
         txt0, 4102, E, "plus de 4096 entrées"},

        // sounds
        {"son absent", [](Arbre& a) { a.effacer("zelvo/interface/sons/tick.wav"); }, "zelvo/interface/sons/tick.wav",
         0, E,
         "son absent : silence à chaque secteur de la roue pressé, à chaque entrée choisie dans la liste et à chaque "
         "clic sur une bannière ; placez-y un fichier WAV PCM 8 ou 16 bits"},
        {"son en virgule flottante", [](Arbre& a) { a.ecrire("zelvo/interface/sons/tick2.wav", wav(0.05, 3, 32)); },
         "zelvo/interface/sons/tick2.wav", 0, E, "WAV en virgule flottante, que le lecteur de sons ne joue pas"},
        {"son trop long", [](Arbre& a) { a.ecrire("zelvo/interface/sons/sortiea.wav", wav(5.0, 1, 8)); },
         "zelvo/interface/sons/sortiea.wav", 0, A, "son de 5,0 s, joué au démarrage : le premier clic le coupera avant la fin"},
        {"son qui n'est pas un WAV", [](Arbre& a) { a.ecrire("zelvo/interface/sons/tick2.wav", "ID3 pas un WAV"); },
         "zelvo/interface/sons/tick2.wav", 0, E,
         "ce n'est pas un fichier WAV, que le lecteur de sons ne joue pas : silence au lancement d'un programme"},
        // The interface keeps these from its player, which would wait for the
        // missing bytes forever; the checker must not ask it either.
        {"son coupé", [](Arbre& a) { a.ecrire("zelvo/interface/sons/tick.wav", wav(0.5).left(2000)); },
         "zelvo/interface/sons/tick.wav", 0, E,
         "WAV PCM 16 bits coupé : son bloc « data » annonce 6044 octets de plus que le fichier n'en contient, que le "
         "lecteur attendrait sans fin : l'interface ne le donne pas au lecteur de sons, silence à chaque secteur",
         "son de"},
        {"son au-delà de 16 Mo",
         [](Arbre& a) {
             // A valid short WAV is written first, then grown by resize to 17 * 1024 * 1024 bytes.
             // The size check is met without producing the samples.
             a.ecrire("zelvo/interface/sons/sortieb.wav", wav(0.0));
             QFile(a.chemin("zelvo/interface/sons/sortieb.wav")).resize(17 * 1024 * 1024);
         },
         "zelvo/interface/sons/sortieb.wav", 0, E,
         "WAV PCM 16 bits mono à 8000 Hz de 17,0 Mo, au-delà des 16 Mo que l'interface accepte : l'interface ne le "
         "donne pas au lecteur de sons, silence quand la fenêtre est réduite ou fermée"},

        // names
        {"noms de même casse", [](Arbre& a) { a.ecrire("zelvo/docs/Page.html", "<html></html>"); }, "zelvo/docs/page.html", 0, A,
         "« Page.html » et « page.html » ne diffèrent que par la casse"},
        {"nom trop long pour Joliet", [](Arbre& a) { a.ecrire("zelvo/docs/" + QString(70, u'n') + ".txt", "x"); },
         "zelvo/docs/" + QString(70, u'n') + ".txt", 0, A, "Joliet le raccourcira à 64"},
        {"caractère refusé par Joliet", [](Arbre& a) { a.ecrire("zelvo/docs/a:b.txt", "x"); }, "zelvo/docs/a:b.txt", 0, A,
         "« : », qu'une image Joliet remplace"},
    };
}

// Each row of cas() becomes one instance, each with a fresh sound tree.
class ArbreAbime : public ::testing::TestWithParam<Cas> {};

TEST_P(ArbreAbime, UnConstatNommeFichierLigneEtEffet)
{
    // Three checks follow: a forbidden text anywhere, no finding at all for forgiven cases, and
    // one finding matching path, line, gravity and excerpt.
    const Cas& c = GetParam();
    Arbre arbre;
    c.abimer(arbre);
    const std::vector<Constat> constats = verifier_arbre(arbre);
    // The forbidden text is searched in every finding on any file, not only the expected one.
    for (const Constat& k : constats)
        if (!c.sans.isEmpty() && k.message.contains(c.sans))
            ADD_FAILURE() << "constat de trop : " << ligne_constat(k).toStdString();
    // Other findings beside the expected one are tolerated in the excerpt branch below, but not
    // here.
    if (c.extrait.isEmpty()) {
        // A case that the interface forgives for good: nothing to say.
        for (const Constat& k : constats)
            ADD_FAILURE() << ligne_constat(k).toStdString();
        return;
    }
    // All four fields must match on the same finding; a right message on the wrong line does not
    // count.
    const auto trouve = std::find_if(constats.begin(), constats.end(), [&](const Constat& k) {
        return k.chemin == c.chemin && k.ligne == c.ligne && k.gravite == c.gravite && k.message.contains(c.extrait);
    });
    // On failure, the lambda is called at once to list every finding the checker produced, next to
    // what was expected.
    EXPECT_NE(trouve, constats.end()) << "attendu : " << c.chemin.toStdString() << ":" << c.ligne << " "
                                      << c.extrait.toStdString() << "\nobtenu :\n"
                                      << [&] {
                                             std::string s;
                                             for (const Constat& k : constats)
                                                 s += ligne_constat(k).toStdString() + "\n";
                                             return s;
                                         }();
}

// A catalogue saved in UTF-8, with or without its mark, garbles every accent
// and so every record's measures: one finding says so, with what each
// accent becomes, in place of one per record.
TEST(Verifier, CatalogueEnUtf8UnSeulConstat)
{
    QString texte;
    for (const char* nom : {"Éditeur d'été", "Agenda du gîte", "Cuisine à la française", "Noël en famille",
                            "Généalogie illustrée des châteaux"})
        texte += catalogue(QString::fromUtf8(nom), "S!F100!E!F", "D:\\zelvo\\prog\\lancer.sh",
                           QStringLiteral("Un programme très apprécié à découvrir.")).mid(18);
    // The same text is checked with and without a leading UTF-8 byte order mark (EF BB BF). Each
    // pass gets its own tree and trace label.
    for (const bool bom : {false, true}) {
        SCOPED_TRACE(bom ? "BOM" : "sans BOM");
        Arbre arbre;
        arbre.ecrire("zelvo/interface/txt/text_00.txt", (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + texte.toUtf8());
        // Findings on other files are ignored. On the catalogue itself, only one finding is
        // allowed, not one per garbled record.
        std::vector<Constat> sur_le_fichier;
        for (const Constat& c : verifier_arbre(arbre))
            if (c.chemin == txt0)
                sur_le_fichier.push_back(c);
        ASSERT_EQ(sur_le_fichier.size(), 1u) << ::testing::PrintToString(sur_le_fichier);
        const QString& m = sur_le_fichier[0].message;
        // The code tells the two cases apart, and the message mentions "BOM" exactly when the file
        // has one.
        EXPECT_EQ(sur_le_fichier[0].code, bom ? QStringLiteral("catalogue-bom") : QStringLiteral("catalogue-utf8"));
        EXPECT_TRUE(m.contains(QStringLiteral("chaque lettre accentuée y devient plusieurs signes (« É » devient « Ã‰ », "
                                              "« é » devient « Ã© »")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("Enregistrez-le en Windows-1252"))) << m.toStdString();
        EXPECT_EQ(m.contains(QStringLiteral("BOM")), bom) << m.toStdString();
    }
}

// googletest test names allow only letters, digits and underscores, and the Cas names hold spaces
// and accents, so instances are named cas0, cas1 and so on by index.
INSTANTIATE_TEST_SUITE_P(Cas, ArbreAbime, ::testing::ValuesIn(cas()),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// The command line as the magazine's scripts use it: one line per finding and
// a summary, exit status 1 on an error, the same findings in JSON.
TEST(Verifier, LigneDeCommande)
{
    // The sound tree plus one unreadable period gives one warning and no error, so the first run
    // exits 0.
    Arbre arbre;
    arbre.ini("duree=5", "duree=cinq");
    // Qt's own chatter about the machine (no XDG_RUNTIME_DIR here) stays off
    // the terminal: a short run writes nothing on standard error.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QString erreurs;
    // DALMOR_ATELIER is the path to the built tool. Each run waits up to 60 s, keeps standard
    // error in "erreurs" for the checks below, and returns the exit status with standard output.
    const auto lancer = [&](QStringList args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DALMOR_ATELIER), QStringList{QStringLiteral("verifier"), arbre.racine()} + args);
        p.waitForFinished(60000);
        erreurs = QString::fromUtf8(p.readAllStandardError());
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    };

    auto [statut, texte] = lancer({});
    EXPECT_EQ(statut, 0);
    // Each target and its systems, the findings, then what was read.
    QString cibles = QStringLiteral("zelvo/explorateur/setup.exe: Linux et Windows : zelvo/explorateur/setup.exe\n");
    for (int n = 0; n <= 6; ++n)
        cibles += QStringLiteral("zelvo/interface/txt/text_0%1.txt:5: Linux seulement : D:\\zelvo\\prog\\lancer.sh\n").arg(n);
    EXPECT_EQ(texte, cibles +
              "zelvo/interface/interface.ini:4: avertissement: période « cinq » illisible ou hors de 0 à 65,535 "
              "secondes : l'interface la remplacera par 10 s\n"
              "7 rubriques, 7 fiches, 2 bannières, 4 sons, 8 cibles, 7 sur un seul système : 0 erreur, "
              "1 avertissement\n");
    // Checked only after the plain run; the later runs overwrite "erreurs" without testing it.
    EXPECT_EQ(erreurs, QString());

    // --strict: a warning fails the run too.
    std::tie(statut, texte) = lancer({QStringLiteral("--strict")});
    // The summary is unchanged under --strict; only the exit status turns the warning into
    // failure.
    EXPECT_EQ(statut, 1);
    EXPECT_TRUE(texte.endsWith(" : 0 erreur, 1 avertissement\n")) << texte.toStdString();

    // The tree is changed between runs. Sounds drop from 4 to 3, an error appears, and the exit
    // status becomes 1 without --strict.
    arbre.effacer("zelvo/interface/sons/tick.wav");
    std::tie(statut, texte) = lancer({});
    EXPECT_EQ(statut, 1);
    EXPECT_TRUE(texte.contains("zelvo/interface/sons/tick.wav: erreur: son absent")) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith("7 rubriques, 7 fiches, 2 bannières, 3 sons, 8 cibles, 7 sur un seul système : "
                               "1 erreur, 1 avertissement\n"))
        << texte.toStdString();

    // The JSON run sees the same tree as the previous run: one error, one warning and 3 sounds.
    std::tie(statut, texte) = lancer({QStringLiteral("--json")});
    EXPECT_EQ(statut, 1);
    const QJsonObject json = QJsonDocument::fromJson(texte.toUtf8()).object();
    EXPECT_EQ(json["erreurs"].toInt(), 1);
    EXPECT_EQ(json["avertissements"].toInt(), 1);
    EXPECT_EQ(json["lu"]["rubriques"].toInt(), 7);
    EXPECT_EQ(json["lu"]["fiches"].toInt(), 7);
    EXPECT_EQ(json["lu"]["bannieres"].toInt(), 2);
    EXPECT_EQ(json["lu"]["sons"].toInt(), 3);
    const QJsonArray cibles_json = json["cibles"].toArray();
    ASSERT_EQ(cibles_json.size(), 8);
    // Index 1 is text_00, since setup.exe comes first, as in the text output.
    EXPECT_EQ(cibles_json[1]["chemin"].toString(), "zelvo/interface/txt/text_00.txt");
    EXPECT_EQ(cibles_json[1]["ligne"].toInt(), 5);
    EXPECT_EQ(cibles_json[1]["systemes"].toString(), "Linux seulement");
    const QJsonArray constats = json["constats"].toArray();
    ASSERT_EQ(constats.size(), 2);
    EXPECT_EQ(constats[0]["chemin"].toString(), "zelvo/interface/interface.ini");
    EXPECT_EQ(constats[0]["ligne"].toInt(), 4);
    EXPECT_EQ(constats[0]["gravite"].toString(), "avertissement");
    EXPECT_EQ(constats[0]["code"].toString(), "periode-illisible");
    EXPECT_EQ(constats[1]["chemin"].toString(), "zelvo/interface/sons/tick.wav");
    // A whole-file finding, printed with no line number in text form, carries a null "ligne" in
    // JSON.
    EXPECT_TRUE(constats[1]["ligne"].isNull());
    EXPECT_EQ(constats[1]["gravite"].toString(), "erreur");
    EXPECT_EQ(constats[1]["code"].toString(), "son-absent");
    EXPECT_TRUE(constats[1]["message"].toString().startsWith("son absent"));
}

// A command that cannot run says so on standard error, exits with 2, and
// with --json gives scripts the same in JSON on standard output.
TEST(Verifier, ErreurDeCommandeEnJson)
{
    // Each failing command line, with the JSON error code it must give and a piece of the message
    // expected on both outputs.
    struct CasCommande {
        QStringList args;
        const char* code;
        const char* extrait;
    };
    // The temporary directory exists and is empty. "absent" names a path inside it that does not
    // exist, for the missing-folder case.
    QTemporaryDir vide;
    const QString absent = vide.filePath(QStringLiteral("pas-ici"));
    // The cases are a missing folder, no folder, two folders, and a misspelt subcommand. All are
    // usage or path errors, so all exit with 2, never 1.
    for (const CasCommande& c : std::initializer_list<CasCommande>{
             {{QStringLiteral("verifier"), absent, QStringLiteral("--json")}, "dossier-absent", "n'est pas un dossier"},
             {{QStringLiteral("verifier"), QStringLiteral("--json")}, "usage", "un seul DOSSIER"},
             {{QStringLiteral("verifier"), vide.path(), vide.path(), QStringLiteral("--json")}, "usage", "un seul DOSSIER"},
             {{QStringLiteral("verifeir"), vide.path(), QStringLiteral("--json")}, "usage", "inconnue"},
         }) {
        QProcess p;
        p.start(QStringLiteral(DALMOR_ATELIER), c.args);
        p.waitForFinished(60000);
        const QString commande = c.args.join(QLatin1Char(' '));
        EXPECT_EQ(p.exitCode(), 2) << commande.toStdString();
        QJsonParseError e;
        // A parse error is checked explicitly, since an invalid document would just yield an empty
        // object and empty strings below.
        const QJsonObject json = QJsonDocument::fromJson(p.readAllStandardOutput(), &e).object();
        EXPECT_EQ(e.error, QJsonParseError::NoError) << commande.toStdString();
        EXPECT_EQ(json["erreur"]["code"].toString(), QLatin1String(c.code)) << commande.toStdString();
        EXPECT_TRUE(json["erreur"]["message"].toString().contains(QString::fromUtf8(c.extrait))) << commande.toStdString();
        // The message also goes to standard error with --json, so a person running the script
        // still sees it.
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.extrait)))
            << commande.toStdString();
    }

    // Without --json, nothing on standard output.
    QProcess p;
    // Without a folder and without --json, the error reaches standard error only, and standard
    // output stays empty.
    p.start(QStringLiteral(DALMOR_ATELIER), {QStringLiteral("verifier")});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

} // namespace
} // namespace dalmor::atelier
