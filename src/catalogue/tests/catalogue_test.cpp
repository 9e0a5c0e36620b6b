// The catalogue procedures against a media tree in a temporary folder, a
// recording platform and an in-memory window.
#include "state/testing/monde.h"
#include "catalogue/actions.h"
#include "catalogue/catalogue.h"

#include "formats/bornes.h"
#include "formats/fichiers.h"
#include "platform/ouverture.h"

#include "platform/plateforme_enregistreuse.h"
#include "platform/testing/arbre_temporaire.h"
#include "state/sortie.h"
#include "state/vue_memoire.h"

#include "platform/testing/impression.h"

#include <gtest/gtest.h>

using namespace dalmor;
using dalmor::test::ArbreTemporaire;
using dalmor::test::cp1252;

namespace {

using C = Controle;

// The worked example: entry 0 of the "Internet" catalogue.
const std::string exemple = std::string(
    "Catalogue Internet, ligne de commentaire\r\n"
    "@Exemple\r\n"
    "Editions Exemple\r\n"
    "s!f100!e!f\r\n"
    "D:\\logiciels\\exemple\\setup.exe\r\n"
    "\"Un texte, avec des virgules, et des accents : été.\"\r\n"
    "@Deuxième\r\n"
    "Auteur deux\r\n"
    "F!E15!O!E\r\n"
    "D:\\docs\\guide.pdf\r\n"
    "Un guide\r\n"
    "@Troisième\r\n"
    "Auteur trois\r\n"
    "CS!$20!T!Z\r\n"
    "D:\\web\\page.html\r\n"
    "Une page\r\n"
    "@Quatrième\r\n"
    "Auteur quatre\r\n"
    "D!F0!I!A\r\n"
    "D:\\setup\\inst.exe\r\n"
    "Un installeur\r\n");

// Fixture for the catalogue tests. The members plateforme, vue, etat, regions and ctx used below
// come from test::Monde. Each test gets a fresh temporary tree, so files written by one test are
// never seen by another.
class Catalogue : public ::testing::Test, protected test::Monde {
protected:
    ArbreTemporaire arbre;

    // The program folder is the tree's root. Every path the catalogue code builds (the txt folder,
    // the sounds, the launch targets) starts from it, so the tests can predict each one from
    // arbre.racine().
    Catalogue() : Monde(test::Journal::commun) { plateforme.programme = arbre.racine(); }

    void ecrire_catalogue(int numero, const std::string& contenu)
    {
        // Number n becomes "text_0n.txt", so the name has the expected form only for 0 to 9. The
        // tests use 0 to 6.
        arbre.ecrire("zelvo/interface/txt/text_0" + std::to_string(numero) + ".txt", contenu);
    }
    std::string son(const char* fichier) const
    {
        // The journal line expected for a sound. The path is the root followed by
        // backslash-separated folders, even though arbre writes its files with forward slashes.
        return std::string("son ") + arbre.racine() + std::string("\\zelvo\\interface\\sons\\") + std::string(fichier);
    }
    // The journal line expected for a launch: the target as passed, then the launch folder.
    static std::string ouvrir(const std::string& cible) { return std::string("ouvrir ") + cible + std::string(" | ") + dossier_lancement(); }
    // The journal without the window's lines.
    std::vector<std::string> effets() const
    {
        std::vector<std::string> out;
        // Lines starting with "vue " are window updates. Dropping them leaves the sounds, launches
        // and messages, so tests can compare effects without listing every label change.
        for (const std::string& ligne : plateforme.journal)
            if (!ligne.starts_with(std::string("vue ")))
                out.push_back(ligne);
        return out;
    }
    bool visible(C c) const { return vue.est_visible(c); }
    bool timer2() const { return vue.minuterie_active(Minuterie::Timer2); }
    // Chooses the "Internet" category (text_02.txt) and forgets what it journaled.
    void choisir_internet()
    {
        // Sector 5 reads text_02.txt (see ChaqueSecteurLitSonFichier). Clearing the journal
        // removes the choice's tick, so later checks see only their own effects.
        choisir_categorie(ctx, 5);
        plateforme.journal.clear();
    }
    void expect_fiche_vide()
    {
        // The state expected after no record could be read: all five labels blank, the four action
        // buttons and both flags hidden, action type 0, and all three paths empty.
        for (C c : {C::label_nomdusoft, C::label_auteur, C::label_statut, C::label_prix, C::label_descriptif})
            EXPECT_EQ(vue.legende(c), std::string()) << definition(c).nom;
        for (C c : {C::button_lancer, C::button_Telecharger, C::button_ouvrir, C::button_installer,
                    C::french_flag_picture, C::english_flag_picture})
            EXPECT_FALSE(visible(c)) << definition(c).nom;
        EXPECT_EQ(etat.type_action, 0);
        EXPECT_EQ(etat.chemin_brut, std::string());
        EXPECT_EQ(etat.chemin_relatif, std::string());
        EXPECT_EQ(etat.chemin_lancement, std::string());
    }
};

// --- Category choice and the worked example --------------------------------

TEST_F(Catalogue, ChoixDeCategorieEtExempleDeFiche)
{
    // cp1252 writes the accented names as the file holds them. The list and labels must show them
    // decoded, for example "Deuxième".
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);

    // Only the chosen sector's picture is shown; the other six are hidden.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(visible(image_secteur(k)), k == 5) << k;
    EXPECT_EQ(effets(), std::vector<std::string>{son("tick.wav")});
    EXPECT_EQ(vue.legende(C::Label_categorie), "Internet");
    // Sector 5 maps to catalogue number 2, which is the file text_02.txt.
    EXPECT_EQ(etat.categorie_en_cours, std::optional<int16_t>(2));
    EXPECT_EQ(etat.chemin_txt, arbre.racine() + "\\zelvo\\interface\\txt\\");
    EXPECT_EQ(vue.liste, std::vector<std::string>({"Exemple", "Deuxième", "Troisième", "Quatrième"}));
    // Choosing a category loads record 0 straight away and gives the list focus, but selects no
    // row.
    EXPECT_EQ(etat.index_fiche, 0);
    EXPECT_EQ(vue.focus_liste, 1);
    EXPECT_FALSE(visible(C::zone_texte)) << "the panel waits for the first list click";

    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Exemple");
    EXPECT_EQ(vue.legende(C::label_auteur), "Editions Exemple");
    EXPECT_EQ(vue.legende(C::label_statut), "Shareware");
    // The code "s!f100!e!f" gives a price in francs, with its euro amount shown beside it, in this
    // exact spacing.
    EXPECT_EQ(vue.legende(C::label_prix), " 100 francs  /   15 euros");
    // The surrounding quotes are removed and the commas inside them stay part of the one
    // description item.
    EXPECT_EQ(vue.legende(C::label_descriptif), "Un texte, avec des virgules, et des accents : été.");
    EXPECT_TRUE(visible(C::button_lancer));
    EXPECT_FALSE(visible(C::button_Telecharger));
    EXPECT_FALSE(visible(C::button_ouvrir));
    EXPECT_FALSE(visible(C::button_installer));
    // The code letters are read without regard to case: lowercase "s", "e" and "f" give Shareware,
    // action type 1 (the run button) and the English flag.
    EXPECT_EQ(etat.type_action, 1);
    EXPECT_TRUE(visible(C::english_flag_picture));
    EXPECT_FALSE(visible(C::french_flag_picture));
    EXPECT_EQ(etat.chemin_brut, "D:\\logiciels\\exemple\\setup.exe");
    // The relative path is the raw path minus its first two characters ("D:"). The launch path is
    // that remainder appended directly to the root.
    EXPECT_EQ(etat.chemin_relatif, "\\logiciels\\exemple\\setup.exe");
    EXPECT_EQ(etat.chemin_lancement, arbre.racine() + "\\logiciels\\exemple\\setup.exe");
}

TEST_F(Catalogue, ChaqueSecteurLitSonFichier)
{
    const char* titres[] = {"", "Zelvo / Magazine", "Les Indispensables", "Outils", "Vie pratique",
                            "Internet", "Hardware", "Création Multimédia"};
    // Maps sector k to its file number: sector 1 reads text_06, sector 4 reads text_00, sector 7
    // reads text_01. Index 0 is unused.
    const int numeros[] = {0, 6, 5, 4, 0, 2, 3, 1};
    // Each file holds one minimal entry whose name carries the file's number, so the list shows
    // which file was read.
    for (int n = 0; n <= 6; ++n)
        ecrire_catalogue(n, "@Entree du fichier " + std::to_string(n) + "\r\na\r\nS\r\nD:x\r\nd\r\n");
    for (int k = 1; k <= 7; ++k) {
        choisir_categorie(ctx, k);
        EXPECT_EQ(vue.legende(C::Label_categorie), std::string(titres[k]));
        EXPECT_EQ(etat.categorie_en_cours, std::optional<int16_t>(numeros[k]));
        EXPECT_EQ(vue.liste, std::vector<std::string>{"Entree du fichier " + std::to_string(numeros[k])});
    }
}

TEST_F(Catalogue, CheminsSansEgardALaCasse)
{
    // Folder and file names in upper case on disk are still found when the code asks for the
    // lowercase path.
    arbre.ecrire("Zelvo/Interface/TXT/TEXT_02.TXT", cp1252(exemple));
    choisir_categorie(ctx, 5);
    EXPECT_EQ(vue.liste.size(), 4);
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Exemple");
}

TEST_F(Catalogue, NouveauChoixRelitDepuisLeDebut)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);
    List1_Click(ctx, 2);
    ASSERT_EQ(etat.index_fiche, 2);
    // The file is rewritten after record 2 was selected. Choosing the same sector again must
    // reread it from the start: index 0, the new name, and type 3 from the "O" letter.
    ecrire_catalogue(2, "@Nouveau\r\nn\r\nF!F10!O!F\r\nD:\\n.exe\r\nnouveau\r\n");
    choisir_categorie(ctx, 5);
    EXPECT_EQ(vue.liste, std::vector<std::string>{"Nouveau"});
    EXPECT_EQ(etat.index_fiche, 0);
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Nouveau");
    EXPECT_EQ(etat.type_action, 3);
}

TEST_F(Catalogue, RacineDeLecteur)
{
    // A program folder that ends in its own separator is kept as reported.
    plateforme.programme = arbre.racine() + "/"; // a mount point: reported with its separator
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);
    // The catalogue folder is appended with backslashes after the root's "/", with no separator
    // added or removed.
    EXPECT_EQ(etat.chemin_txt, arbre.racine() + "/zelvo\\interface\\txt\\");
    EXPECT_EQ(vue.liste.size(), 4);
    // No separator added: the root's own and the item's both stay.
    EXPECT_EQ(etat.chemin_lancement, arbre.racine() + "/\\logiciels\\exemple\\setup.exe");
    plateforme.journal.clear();
    action_bouton_central(ctx);
    // The central button launches exactly the path built above, doubled separators included.
    EXPECT_EQ(plateforme.lignes("ouvrir"), std::vector<std::string>{ouvrir(arbre.racine() + "/\\logiciels\\exemple\\setup.exe")});
}

TEST_F(Catalogue, CheminCourtLanceLaRacine)
{
    // Entry A's path is just "D:", which leaves an empty relative path. Entry B has an empty path
    // line and a code with no "!" fields. Both launch the root itself.
    ecrire_catalogue(2, "@A\r\na\r\nS!F1!E!F\r\nD:\r\nd\r\n@B\r\nb\r\nS\r\n\r\nd\r\n");
    choisir_categorie(ctx, 5);
    EXPECT_EQ(etat.chemin_relatif, "");
    EXPECT_EQ(etat.chemin_lancement, arbre.racine());
    List1_Click(ctx, 1);
    EXPECT_EQ(etat.chemin_brut, "");
    EXPECT_EQ(etat.chemin_lancement, arbre.racine());
}

// --- List clicks -------------------------------------------------------------

TEST_F(Catalogue, ClicDansLaListe)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_internet();
    List1_Click(ctx, 1);
    // A list click plays the same tick as a category choice and nothing else.
    EXPECT_EQ(effets(), std::vector<std::string>{son("tick.wav")});
    EXPECT_TRUE(visible(C::zone_texte));
    EXPECT_EQ(etat.index_fiche, 1);
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Deuxième");
    EXPECT_EQ(vue.legende(C::label_statut), "Freeware");
    // Entry 1 gives its price in euros ("E15"). The francs figure is derived from it, giving 98
    // francs.
    EXPECT_EQ(vue.legende(C::label_prix), " 98 francs  /   15 euros");
    EXPECT_EQ(etat.type_action, 3);
    EXPECT_TRUE(visible(C::button_ouvrir));
    EXPECT_FALSE(visible(C::button_lancer));
    EXPECT_TRUE(visible(C::french_flag_picture));
    EXPECT_FALSE(visible(C::english_flag_picture));

    List1_Click(ctx, 2); // Z: no flag, download
    EXPECT_FALSE(visible(C::french_flag_picture));
    EXPECT_FALSE(visible(C::english_flag_picture));
    EXPECT_TRUE(visible(C::button_Telecharger));
    // "$20" gives 120 francs and 18 euros, by the same code rules.
    EXPECT_EQ(vue.legende(C::label_prix), " 120 francs  /   18 euros");
    EXPECT_EQ(effets(), std::vector<std::string>({son("tick.wav"), son("tick.wav")}));
}

TEST_F(Catalogue, ClicEnModeAideJoueAussi)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_internet();
    etat.mode_aide = 1;
    // Help mode does not block list clicks: the tick plays and entry 3 loads, and its "I" letter
    // gives action type 4.
    List1_Click(ctx, 3);
    EXPECT_EQ(effets(), std::vector<std::string>{son("tick.wav")});
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Quatrième");
    EXPECT_EQ(etat.type_action, 4);
}

TEST_F(Catalogue, ListeSansSelectionIgnoree)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_internet();
    // Index -1 means no row is selected. Nothing is journaled, the panel stays hidden and the
    // loaded record is unchanged.
    List1_Click(ctx, -1);
    EXPECT_TRUE(plateforme.journal.empty());
    EXPECT_FALSE(visible(C::zone_texte));
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Exemple");
}

// --- Launching -----------------------------------------------------------------

struct CasAction {
    // The list index to click.
    int entree;
    // The button shown at rest.
    Controle pictogramme;
    // The picture shown while pressed.
    Controle enfoncee;
    // The expected target, relative to the root.
    const char* cible;
};

TEST_F(Catalogue, BoutonCentralParGenreDAction)
{
    ecrire_catalogue(2, cp1252(exemple));
    const CasAction cas[] = {
        {0, C::button_lancer, C::bouton_lancer_on, "\\logiciels\\exemple\\setup.exe"},
        {1, C::button_ouvrir, C::bouton_ouvrir_on, "\\docs\\guide.pdf"},
        {2, C::button_Telecharger, C::button_telecharger_on, "\\web\\page.html"},
        {3, C::button_installer, C::button_installer_on, "\\setup\\inst.exe"},
    };
    choisir_internet();
    // For each kind: click its entry to load it, clear the journal, then press the central button
    // and check the exact order of effects.
    for (const CasAction& c : cas) {
        List1_Click(ctx, c.entree);
        plateforme.journal.clear();
        action_bouton_central(ctx);
        const std::string enfoncee = std::string("vue montrer ") + definition(c.enfoncee).nom + " 1";
        const std::string lancement = ouvrir(arbre.racine() + c.cible);
        // The run kind shows its pressed picture before the sound and the launch.
        const std::vector<std::string> attendu = c.enfoncee == C::bouton_lancer_on
            ? std::vector<std::string>{enfoncee, son("tick2.wav"), lancement, std::string("vue montrer ") + definition(c.pictogramme).nom + " 0"}
            : std::vector<std::string>{son("tick2.wav"), lancement, enfoncee, std::string("vue montrer ") + definition(c.pictogramme).nom + " 0"};
        EXPECT_EQ(plateforme.journal, attendu) << c.entree;
        // The press starts Timer2, whose tick is expected to call retablir_bouton.
        EXPECT_TRUE(timer2());
        EXPECT_TRUE(visible(c.enfoncee));
        EXPECT_FALSE(visible(c.pictogramme));

        // A second press while pressed launches again.
        plateforme.journal.clear();
        action_bouton_central(ctx);
        EXPECT_EQ(plateforme.lignes("ouvrir"), std::vector<std::string>{lancement});

        plateforme.journal.clear();
        // Restoring swaps the pictures back and stops Timer2.
        retablir_bouton(ctx);
        EXPECT_FALSE(visible(c.enfoncee));
        EXPECT_TRUE(visible(c.pictogramme));
        EXPECT_FALSE(timer2());
        EXPECT_TRUE(effets().empty()) << "the restore is silent";
    }
}

TEST_F(Catalogue, BoutonCentralSansCategorie)
{
    // With no category chosen, the press ticks, opens an empty target, and shows the red pressed
    // picture.
    action_bouton_central(ctx);
    EXPECT_EQ(plateforme.journal, std::vector<std::string>({son("tick2.wav"), ouvrir(""), "vue montrer bouton_rouge_on 1"}));
    EXPECT_TRUE(visible(C::bouton_rouge_on));
    EXPECT_TRUE(timer2());
    retablir_bouton(ctx);
    EXPECT_FALSE(visible(C::bouton_rouge_on));
    EXPECT_FALSE(timer2());
}

TEST_F(Catalogue, ViePratiqueEstUneCategorie)
{
    // Sector 4 reads text_00.txt, so the current category is 0.
    ecrire_catalogue(0, cp1252(exemple));
    choisir_categorie(ctx, 4);
    ASSERT_EQ(etat.categorie_en_cours, std::optional<int16_t>(0));
    plateforme.journal.clear();
    // Category 0 still counts as a chosen category: the press uses the run kind rather than the
    // red no-category picture.
    action_bouton_central(ctx);
    EXPECT_TRUE(visible(C::bouton_lancer_on));
    EXPECT_FALSE(visible(C::bouton_rouge_on));
    EXPECT_EQ(plateforme.lignes("ouvrir"), std::vector<std::string>{ouvrir(arbre.racine() + "\\logiciels\\exemple\\setup.exe")});
}

TEST_F(Catalogue, CategorieChoisiePendantLAppuiSansCategorie)
{
    ecrire_catalogue(2, cp1252(exemple));
    // Pressing with no category shows the red picture. Choosing a category before the restore
    // means the restore meets a state it did not press in.
    action_bouton_central(ctx);
    choisir_categorie(ctx, 5);
    retablir_bouton(ctx); // decides from the state now: a category of kind 1
    EXPECT_TRUE(visible(C::button_lancer));
    EXPECT_FALSE(timer2());
    // The plain red pressed picture goes too, or it would take every later
    // press on the centre button.
    EXPECT_FALSE(visible(C::bouton_rouge_on));
    plateforme.journal.clear();
    action_bouton_central(ctx);
    // Exactly one launch shows that the red picture no longer takes the press.
    EXPECT_EQ(plateforme.lignes("ouvrir").size(), 1);
    EXPECT_TRUE(visible(C::bouton_lancer_on));
}

TEST_F(Catalogue, LeRetablissementSuitLaFicheDuMoment)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);
    // The press is of the run kind; the restore comes after a click loaded an open-kind record.
    action_bouton_central(ctx); // run: bouton_lancer_on
    List1_Click(ctx, 1);        // open
    retablir_bouton(ctx);
    EXPECT_TRUE(visible(C::button_ouvrir));
    // The picture pressed for the earlier kind goes as well.
    for (C c : {C::bouton_lancer_on, C::bouton_ouvrir_on, C::button_installer_on, C::button_telecharger_on})
        EXPECT_FALSE(visible(c)) << definition(c).nom;
    EXPECT_FALSE(timer2());
}

TEST_F(Catalogue, GenreInconnuLaisseTourner)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_internet();
    // 9 matches no action kind (compare UneActionParType).
    etat.type_action = 9;
    // An unknown kind makes the press do nothing at all.
    action_bouton_central(ctx);
    EXPECT_TRUE(plateforme.journal.empty());
    // Timer2 is started by hand. Restoring with an unknown kind leaves it running and journals
    // nothing.
    vue.minuterie_activer(Minuterie::Timer2, true);
    retablir_bouton(ctx);
    EXPECT_TRUE(timer2());
    EXPECT_TRUE(plateforme.journal.empty());
}

TEST_F(Catalogue, EntreeDansLaListe)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_internet();
    // Right after the choice, Enter launches entry 0 although nothing is selected.
    List1_KeyDown(ctx, touche_entree, 0);
    // Enter launches with the tick2 sound but, unlike the central button, shows no pressed picture
    // and starts no timer.
    EXPECT_EQ(plateforme.journal,
              std::vector<std::string>({son("tick2.wav"), ouvrir(arbre.racine() + "\\logiciels\\exemple\\setup.exe")}));
    EXPECT_FALSE(visible(C::bouton_lancer_on));
    EXPECT_FALSE(timer2());

    plateforme.journal.clear();
    etat.mode_aide = 1;
    // Help mode blocks the Enter launch.
    List1_KeyDown(ctx, touche_entree, 0);
    EXPECT_TRUE(plateforme.journal.empty());

    // F4 without Alt does nothing.
    List1_KeyDown(ctx, touche_f4, 0);
    List1_KeyDown(ctx, 40, 0); // arrow down: the list's own selection change does the rest
    EXPECT_TRUE(plateforme.journal.empty());
}

TEST_F(Catalogue, AltF4DansLaListe)
{
    // An existing window region, so the exit has one to free.
    regions.region_fenetre = Region();
    vue.fenetre_visible = true;
    etat.mode_aide = 1;
    // Alt with Shift also held still counts as Alt+F4.
    List1_KeyDown(ctx, touche_f4, bit_alt | bit_maj);
    // The exit plays its first sound, hides the window, then plays its second sound.
    EXPECT_EQ(plateforme.journal, std::vector<std::string>({son("sortiea.wav"), "vue cacher", son("sortieb.wav")}));
    EXPECT_FALSE(vue.fenetre_visible);
    EXPECT_EQ(regions.liberees, std::vector<std::string>{"region_fenetre"});
}

TEST_F(Catalogue, DoubleClic)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);
    List1_Click(ctx, 2);
    plateforme.journal.clear();
    etat.mode_aide = 1; // not tested
    List1_DblClick(ctx);
    // A double click launches the current record's target (entry 2, the web page) with no sound
    // and no pressed picture, even in help mode.
    EXPECT_EQ(plateforme.journal, std::vector<std::string>{ouvrir(arbre.racine() + "\\web\\page.html")});
}

TEST_F(Catalogue, LaCibleSArreteAuPremierNul)
{
    std::string contenu = "@A\r\na\r\nS!F1!E!F\r\nD:\\prog.exe";
    // A NUL byte in the middle of the path line.
    contenu += '\0';
    contenu += "suite\r\nd\r\n";
    ecrire_catalogue(2, contenu);
    choisir_internet();
    // 15 characters: "\prog.exe" (9), then the NUL (1), then "suite" (5). The stored relative path
    // keeps everything after "D:".
    EXPECT_EQ(etat.chemin_relatif.size(), 15);
    action_bouton_central(ctx);
    // The launch stops at the NUL and opens only root + "\prog.exe".
    EXPECT_EQ(plateforme.lignes("ouvrir"), std::vector<std::string>{ouvrir(arbre.racine() + "\\prog.exe")});
}

// --- Failures ----------------------------------------------------------------------

TEST_F(Catalogue, CataloguesIllisibles)
{
    // The four cases: an empty file, lines with no "@" entry, an entry cut after its name, and an
    // entry cut before its description.
    const std::pair<const char*, std::string> cas[] = {
        {"vide", ""},
        {"sans_entree", "un commentaire\r\nun autre\r\n"},
        {"coupe_apres_le_nom", "@Seul\r\n"},
        {"coupe_avant_le_descriptif", "@Court\r\nauteur\r\nS!F100!E!F\r\nD:\\x.exe\r\n"},
    };
    for (const auto& [nom, contenu] : cas) {
        SCOPED_TRACE(nom);
        ecrire_catalogue(6, cp1252(exemple));
        choisir_categorie(ctx, 1); // a full record first, so the empty one must replace it
        ASSERT_EQ(etat.type_action, 1);
        ecrire_catalogue(2, contenu);
        choisir_categorie(ctx, 5);
        expect_fiche_vide();
        EXPECT_EQ(vue.legende(C::Label_categorie), "Internet");
        // The list still receives focus when no record could be read.
        EXPECT_EQ(vue.focus_liste > 0, true);
    }
    EXPECT_EQ(vue.liste, std::vector<std::string>{"Court"}); // the last one: its entry is listed
}

TEST_F(Catalogue, CatalogueAbsentOuDossier)
{
    ecrire_catalogue(6, cp1252(exemple));
    choisir_categorie(ctx, 1);
    choisir_categorie(ctx, 5); // text_02.txt missing
    EXPECT_TRUE(vue.liste.empty());
    expect_fiche_vide();

    // A folder now stands where text_02.txt would be. Sector 1 is chosen first so that a full
    // record is loaded before the check.
    arbre.dossier("zelvo/interface/txt/text_02.txt");
    choisir_categorie(ctx, 1);
    choisir_categorie(ctx, 5);
    EXPECT_TRUE(vue.liste.empty());
    expect_fiche_vide();
}

TEST_F(Catalogue, EntreeAuDelaDuFichier)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);
    // The file shrank since the list was filled.
    ecrire_catalogue(2, "@Seule\r\na\r\nS!F1!E!F\r\nD:\\x\r\nd\r\n");
    // Index 3 lies past the one entry left in the file. The panel still appears, but the record
    // comes out empty.
    List1_Click(ctx, 3);
    EXPECT_TRUE(visible(C::zone_texte));
    expect_fiche_vide();
}

TEST_F(Catalogue, SansFicheLeBoutonCentralNeFaitRien)
{
    ecrire_catalogue(2, cp1252(exemple));
    choisir_categorie(ctx, 5);
    action_bouton_central(ctx); // pressed: bouton_lancer_on, Timer2 running
    ecrire_catalogue(2, "");
    choisir_categorie(ctx, 5); // within the 300 ms: no record any more
    plateforme.journal.clear();

    retablir_bouton(ctx); // must not tick for ever with the pressed picture up
    EXPECT_FALSE(timer2());
    for (C c : {C::bouton_lancer_on, C::bouton_ouvrir_on, C::button_installer_on, C::button_telecharger_on,
                C::bouton_rouge_on})
        EXPECT_FALSE(visible(c)) << definition(c).nom;

    plateforme.journal.clear();
    // With no record loaded, the press neither journals anything nor starts Timer2.
    action_bouton_central(ctx);
    EXPECT_TRUE(plateforme.journal.empty());
    EXPECT_FALSE(timer2());
}

TEST_F(Catalogue, AppuiSansCategoriePuisCatalogueVide)
{
    ecrire_catalogue(2, "");
    action_bouton_central(ctx); // bouton_rouge_on, Timer2 running
    choisir_categorie(ctx, 5);  // within the 300 ms, a category without a record
    // The restore must also clear the red no-category picture once a category exists, even though
    // that category has no record.
    retablir_bouton(ctx);
    EXPECT_FALSE(visible(C::bouton_rouge_on));
    EXPECT_FALSE(timer2());
}

TEST_F(Catalogue, PrixIllisibleLaisseLeReste)
{
    // Entry A has an unquoted comma in its code. Entry B has an unreadable price.
    ecrire_catalogue(2, "@A\r\nAuteur\r\nS!F12,5!E!F\r\nD:\\a.exe\r\nTexte\r\n"
                        "@B\r\nAuteur\r\nS!E99999!T!F\r\nD:\\b.exe\r\nTexte\r\n");
    choisir_categorie(ctx, 5);
    // An unquoted comma cuts the code: "S!F12" is the code and the record shifts by one.
    EXPECT_EQ(vue.legende(C::label_prix), " 12 francs  /   2 euros");
    // The item after the cut, "5!E!F", becomes the raw path unchanged.
    EXPECT_EQ(etat.chemin_brut, "5!E!F");
    List1_Click(ctx, 1);
    // An unreadable price leaves only its own label blank. "S" still gives Shareware and "T" still
    // gives action type 2.
    EXPECT_EQ(vue.legende(C::label_prix), "");
    EXPECT_EQ(vue.legende(C::label_statut), "Shareware");
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "B");
    EXPECT_EQ(etat.type_action, 2);
    EXPECT_EQ(etat.chemin_lancement, arbre.racine() + "\\b.exe");
}

TEST_F(Catalogue, GrandsCatalogues)
{
    // 100 000 entries, one line of 1 MB, and an unterminated quote to the end.
    std::string contenu;
    // 8 << 20 reserves 8 MiB, about the size of the generated text.
    contenu.reserve(8 << 20);
    // Each entry has a price of i % 1000 and a quoted description that contains a comma.
    for (int i = 0; i < 100000; ++i)
        contenu += "@Entree " + std::to_string(i) + "\r\nAuteur\r\nS!F" + std::to_string(i % 1000)
                   + "!E!F\r\nD:\\p\\" + std::to_string(i) + ".exe\r\n\"Texte, " + std::to_string(i) + "\"\r\n";
    // After the entries come a 1 MiB line and a quote that is never closed, running 1 MiB to the
    // end of the file.
    contenu += std::string(1u << 20, 'x') + "\r\n\"sans fin, " + std::string(1u << 20, 'y');
    ecrire_catalogue(2, contenu);
    choisir_categorie(ctx, 5);
    // The list holds the first entries only, each with its own record.
    ASSERT_EQ(vue.liste.size(), bornes::entrees_max);
    const std::string derniere = std::to_string(bornes::entrees_max - 1);
    EXPECT_EQ(vue.liste.back(), "Entree " + derniere);

    // The last listed entry loads its own record: its name, its quoted description with the comma,
    // and its path.
    List1_Click(ctx, static_cast<int>(bornes::entrees_max) - 1);
    EXPECT_EQ(vue.legende(C::label_nomdusoft), "Entree " + derniere);
    EXPECT_EQ(vue.legende(C::label_descriptif), "Texte, " + derniere);
    EXPECT_EQ(etat.chemin_lancement, arbre.racine() + "\\p\\" + derniere + ".exe");
    EXPECT_EQ(etat.index_fiche, static_cast<int>(bornes::entrees_max) - 1);
}

TEST_F(Catalogue, TresGrosFichier)
{
    // 50 MB of one unterminated quoted item after a single entry.
    std::string contenu = "@Seule\r\n\"" + std::string(50u << 20, 'z');
    ecrire_catalogue(2, contenu);
    choisir_categorie(ctx, 5);
    EXPECT_EQ(vue.liste, std::vector<std::string>{"Seule"});
    expect_fiche_vide(); // its author runs to the end of the file: the record is cut short
}

// --- Launch and file test -------------------------------------------------------

TEST_F(Catalogue, LancerFichierPasseLaCibleTelleQuelle)
{
    // Targets go to the platform unchanged: a path with a space, a URL and an empty string.
    lancer_fichier(ctx.plateforme, "D:\\x y\\prog.exe");
    lancer_fichier(ctx.plateforme, "http://exemple.fr/");
    lancer_fichier(ctx.plateforme, "");
    EXPECT_EQ(plateforme.journal,
              std::vector<std::string>({ouvrir("D:\\x y\\prog.exe"), ouvrir("http://exemple.fr/"), ouvrir("")}));
}

TEST_F(Catalogue, FichierExiste)
{
    // A file whose name on disk uses mixed case.
    arbre.ecrire("zelvo/explorateur/Setup.EXE", "MZ");
    arbre.dossier("zelvo/dossier");
    const std::string r = arbre.racine();
    EXPECT_TRUE(fichier_existe(r + "/zelvo/explorateur/Setup.EXE"));
    // Backslashes and a different case still find the file.
    EXPECT_TRUE(fichier_existe(r + "\\zelvo\\explorateur\\setup.exe"));
    // A folder is not reported as a file.
    EXPECT_FALSE(fichier_existe(r + "\\zelvo\\dossier"));
    EXPECT_FALSE(fichier_existe(r + "\\zelvo\\absent.exe"));
    EXPECT_FALSE(fichier_existe(""));
    // A trailing NUL after an existing file's name gives false.
    EXPECT_FALSE(fichier_existe(r + "\\zelvo\\explorateur\\setup.exe" + std::string(1, '\0')));
}

TEST(CatalogueTables, UneActionParType)
{
    // Each action type from 1 to 4 has an entry; types 0 and 5 have none.
    for (int t = 1; t <= 4; ++t)
        ASSERT_NE(action_du_type(t), nullptr);
    EXPECT_EQ(action_du_type(0), nullptr);
    EXPECT_EQ(action_du_type(5), nullptr);
    EXPECT_EQ(action_du_type(1)->enfoncee, Controle::bouton_lancer_on);
    EXPECT_EQ(action_du_type(2)->pictogramme, Controle::button_Telecharger);
}

} // namespace
