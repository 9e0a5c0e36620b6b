// What a screen reader is told of each part: names that follow what the
// window shows, states, and where each part lies.

#include "parts/lecture.h"

#include "catalogue/actions.h"
#include "help/aide.h"
#include "state/testing/monde.h"
#include "shape/zones.h"

#include "platform/testing/arbre_temporaire.h"
#include "platform/testing/impression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dalmor {
namespace {

using P = Partie;
using C = Controle;

std::string q(const char* utf8) { return std::string(utf8); }

TEST(NomLu, SectorsAreTheirCategoriesAndFixedPartsTheirTableNames)
{
    test::Monde m;
    const char* attendus[] = {"Rubrique Zelvo / Magazine", "Rubrique Les Indispensables", "Rubrique Outils",
                              "Rubrique Vie pratique", "Rubrique Internet", "Rubrique Hardware",
                              "Rubrique Création Multimédia", "Bouton central", "Liste des fichiers",
                              "Explorateur du CD", "Bannière partenaire", "Aide", "Réduire", "Quitter"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(nom_lu(m.ctx, static_cast<Partie>(i)), q(attendus[i])) << i;
}

TEST(NomLu, CentreButtonSaysWhatItDoesForTheRecordShown)
{
    test::Monde m;
    m.etat.type_action = 1; // a record kind, but no category chosen yet: the plain button
    EXPECT_EQ(nom_lu(m.ctx, P::bouton_central), q("Bouton central"));
    m.etat.categorie_en_cours = 0; // "Vie pratique" is catalogue number 0, a chosen category
    const char* verbes[] = {"Lancer", "Télécharger", "Ouvrir", "Installer"};
    for (int16_t t = 1; t <= 4; ++t) {
        m.etat.type_action = t;
        EXPECT_EQ(nom_lu(m.ctx, P::bouton_central), q(verbes[t - 1]));
    }
    // With the record's program: what the button will do, and to what.
    m.etat.nom_fiche = q("Pinceau Magique 3");
    m.etat.type_action = 1;
    EXPECT_EQ(nom_lu(m.ctx, P::bouton_central), q("Lancer Pinceau Magique 3"));
    m.etat.type_action = 4;
    EXPECT_EQ(nom_lu(m.ctx, P::bouton_central), q("Installer Pinceau Magique 3"));
    // Help mode writes over the panel; the button still acts on that record.
    m.etat.mode_aide = aide_active;
    m.vue.legende(C::label_nomdusoft, q("Bouton d'exécution"));
    EXPECT_EQ(nom_lu(m.ctx, P::bouton_central), q("Installer Pinceau Magique 3"));
    m.etat.type_action = 0; // the category's file held no record
    EXPECT_EQ(nom_lu(m.ctx, P::bouton_central), q("Bouton central"));
}

TEST(NomLu, ListAndDisplaysReadWhatTheWindowShows)
{
    test::Monde m;
    m.vue.legende(C::label_numero, std::string("60"));
    EXPECT_EQ(nom_lu(m.ctx, P::numero), q("Numéro 60"));
    EXPECT_EQ(nom_lu(m.ctx, P::liste), q("Liste des fichiers"));
    EXPECT_FALSE(etat_lu(m.ctx, P::categorie).expose);
    EXPECT_EQ(nom_lu(m.ctx, P::categorie), q("Catégorie affichée"));
    m.vue.legende(C::Label_categorie, std::string("Internet"));
    // Three parts show the category; each says which it is.
    EXPECT_EQ(nom_lu(m.ctx, P::liste), q("Liste : Internet"));
    EXPECT_EQ(nom_lu(m.ctx, P::categorie), q("Catégorie affichée : Internet"));
    EXPECT_EQ(nom_lu(m.ctx, P::secteur_5), q("Rubrique Internet"));
    EXPECT_TRUE(etat_lu(m.ctx, P::categorie).expose);
    m.vue.legende(C::label_numero, std::string());
    EXPECT_FALSE(etat_lu(m.ctx, P::numero).expose);
}

TEST(NomLu, BannerSaysWhichOfHowManyIsOnShow)
{
    test::Monde m;
    // The rotation has moved index_pub on to the next banner.
    struct Cas {
        int16_t nb, index;
        const char* nom;
    } cas[] = {
        {4, 3, "Bannière partenaire 2 sur 4"},
        {4, 5, "Bannière partenaire 4 sur 4"},
        {4, 2, "Bannière partenaire 1 sur 4"},
        {4, 1, "Bannière partenaire"}, // none shown yet
        {0, 0, "Bannière partenaire"},
        {2, 9, "Bannière partenaire"},
    };
    for (const Cas& c : cas) {
        m.etat.nb_pub = c.nb;
        m.etat.index_pub = c.index;
        EXPECT_EQ(nom_lu(m.ctx, P::banniere), q(c.nom)) << c.nb << " " << c.index;
    }
}

TEST(NomLu, RecordPanelIsOneTextWithItsCaptionsTopToBottom)
{
    test::Monde m;
    m.vue.montrer(C::zone_texte, true);
    m.vue.legende(C::label_nomdusoft, std::string("Budget"));
    m.vue.legende(C::label_auteur, std::string("Editions"));
    m.vue.legende(C::label_statut, std::string("Shareware"));
    m.vue.legende(C::label_prix, std::string(" 100 francs  /   15 euros"));
    m.vue.legende(C::label_descriptif, std::string("Tenez vos comptes."));
    EXPECT_EQ(nom_lu(m.ctx, P::panneau), q("Budget, Editions. Tenez vos comptes. Shareware, 100 francs / 15 euros."));
    // The flag shown says the language, in the sentence and as an image.
    EXPECT_FALSE(etat_lu(m.ctx, P::drapeau).expose);
    m.vue.montrer(C::french_flag_picture, true); // the British flag
    EXPECT_EQ(nom_lu(m.ctx, P::panneau),
              q("Budget, Editions. Tenez vos comptes. Shareware, 100 francs / 15 euros. Langue : anglais."));
    EXPECT_EQ(nom_lu(m.ctx, P::drapeau), q("Langue : anglais"));
    EXPECT_TRUE(etat_lu(m.ctx, P::drapeau).expose);
    EXPECT_EQ(role_partie(P::drapeau), Role::Image);
    m.vue.montrer(C::french_flag_picture, false);
    m.vue.montrer(C::english_flag_picture, true); // the French flag
    EXPECT_EQ(nom_lu(m.ctx, P::drapeau), q("Langue : français"));
    // Enough to choose from the list: author, description, status and price,
    // language; the entry whose record shows carries it, the others nothing.
    EXPECT_EQ(resume_fiche(m.ctx),
              q("Editions. Tenez vos comptes. Shareware, 100 francs / 15 euros. Langue : français."));
    EXPECT_EQ(entree_lue(m.ctx, "  Budget\t2 ", true).nom, q("Budget 2"));
    EXPECT_EQ(entree_lue(m.ctx, "Budget", true).description, resume_fiche(m.ctx));
    EXPECT_TRUE(entree_lue(m.ctx, "Budget", false).description.empty());
    // Hidden, the panel is not in the reader's tree whatever its labels hold,
    // and its name is not what they hold (the layout's own captions).
    m.vue.montrer(C::zone_texte, false);
    EXPECT_FALSE(etat_lu(m.ctx, P::panneau).expose);
    EXPECT_FALSE(etat_lu(m.ctx, P::panneau).present);
    EXPECT_EQ(nom_lu(m.ctx, P::panneau), q("Fiche du programme"));
    m.vue.montrer(C::zone_texte, true);
    EXPECT_TRUE(etat_lu(m.ctx, P::panneau).expose);
    // Blank captions are left out; a description with its own stop keeps it.
    m.vue.legende(C::label_auteur, std::string("  "));
    m.vue.legende(C::label_descriptif, std::string("Tenez\nvos comptes !"));
    EXPECT_EQ(nom_lu(m.ctx, P::panneau),
              q("Budget. Tenez vos comptes ! Shareware, 100 francs / 15 euros. Langue : français."));
    // In help mode the panel shows help, not a record: no language.
    m.etat.mode_aide = aide_active;
    EXPECT_EQ(nom_lu(m.ctx, P::panneau), q("Budget. Tenez vos comptes ! Shareware, 100 francs / 15 euros."));
    EXPECT_TRUE(resume_fiche(m.ctx).empty());
    m.etat.mode_aide = 0;
    // A panel with no caption is out of the tree.
    for (C c : {C::label_nomdusoft, C::label_auteur, C::label_statut, C::label_prix, C::label_descriptif})
        m.vue.legende(c, std::string());
    EXPECT_FALSE(etat_lu(m.ctx, P::panneau).expose);
}

TEST(EtatLu, PressedLitCheckedAndChosenFollowThePictures)
{
    test::Monde m;
    EXPECT_FALSE(etat_lu(m.ctx, P::bouton_central).enfonce);
    for (C c : {C::bouton_rouge_on, C::bouton_lancer_on, C::bouton_ouvrir_on, C::button_installer_on,
                C::button_telecharger_on}) {
        m.vue.montrer(c, true);
        EXPECT_TRUE(etat_lu(m.ctx, P::bouton_central).enfonce) << int(c);
        m.vue.montrer(c, false);
    }
    m.vue.montrer(C::button_explore_on, true);
    EXPECT_TRUE(etat_lu(m.ctx, P::explorateur).enfonce);
    m.vue.montrer(C::button_quitter, true);
    m.vue.montrer(C::button_minimize, false); // lit in the layout's design state
    EXPECT_TRUE(etat_lu(m.ctx, P::quitter).allume);
    EXPECT_FALSE(etat_lu(m.ctx, P::minimiser).allume);

    // Internet is slot 5, catalogue number 2: chosen while its picture is lit.
    m.etat.categorie_en_cours = 2;
    EXPECT_FALSE(etat_lu(m.ctx, P::secteur_5).choisi);
    m.vue.montrer(C::Picture5, true);
    EXPECT_TRUE(etat_lu(m.ctx, P::secteur_5).choisi);
    EXPECT_FALSE(etat_lu(m.ctx, P::secteur_4).choisi);
    // Help mode lights sectors under the pointer without choosing them.
    m.etat.mode_aide = aide_active;
    EXPECT_FALSE(etat_lu(m.ctx, P::secteur_5).choisi);
    EXPECT_TRUE(etat_lu(m.ctx, P::aide).coche);
    m.etat.mode_aide = 0;
    EXPECT_FALSE(etat_lu(m.ctx, P::aide).coche);
    for (Partie p : {P::secteur_1, P::bouton_central, P::liste, P::banniere, P::quitter})
        EXPECT_TRUE(etat_lu(m.ctx, p).expose) << int(p); // the parts that act are always there
}

TEST(BoitePartie, EachBoxHoldsThePartAndLiesOnTheWindow)
{
    test::Monde m;
    creer_zones(m.ctx);
    struct Cas {
        Partie partie;
        Point dedans;
    } cas[] = {
        {P::secteur_1, {560, 490}}, {P::secteur_5, {593, 341}}, {P::secteur_7, {668, 407}},
        {P::bouton_central, {592, 426}}, {P::explorateur, {729, 249}}, {P::quitter, {665, 181}},
        {P::aide, {635, 128}}, {P::liste, {550, 150}}, {P::banniere, {200, 550}}, {P::numero, {555, 30}},
    };
    for (const Cas& c : cas)
        EXPECT_TRUE(boite_partie(m.ctx, c.partie).contient(c.dedans)) << int(c.partie);
    // Rectangle b lies wholly in a.
    const auto tient = [](const Rectangle& a, const Rectangle& b) {
        return b.x >= a.x && b.y >= a.y && b.droite() <= a.droite() && b.bas() <= a.bas();
    };
    for (const DefinitionPartie& d : table_parties()) {
        const Rectangle b = boite_partie(m.ctx, d.id);
        EXPECT_FALSE(b.vide()) << int(d.id);
        EXPECT_TRUE(tient(Rectangle{0, 0, 800, 600}, b)) << int(d.id);
    }
    // A sector's box holds its whole hot area.
    for (int slot = 1; slot <= 7; ++slot)
        EXPECT_TRUE(tient(boite_partie(m.ctx, partie_secteur(slot)), m.regions.secteurs[size_t(slot)]->englobant()))
            << slot;
}

TEST(DescriptionLue, EveryPartWithAHelpEntryIsDescribedOnOneLineOutsideHelpMode)
{
    test::Monde m;
    for (const DefinitionPartie& d : table_parties()) {
        if (!d.entree)
            continue;
        const std::string t = description_lue(m.ctx, d.id);
        EXPECT_FALSE(t.empty()) << int(d.id);
        EXPECT_EQ(t.find('\n'), std::string::npos) << int(d.id);
    }
    EXPECT_TRUE(description_lue(m.ctx, P::quitter).starts_with(q("Ce bouton commande la fermeture")));
    // In help mode the panel says it, once.
    m.etat.mode_aide = aide_active;
    for (const DefinitionPartie& d : table_parties())
        EXPECT_TRUE(description_lue(m.ctx, d.id).empty()) << int(d.id);
}

// The reader's view as one table: which parts are there, in which order,
// with their role and action, out of help mode and in it. Both systems'
// accessibility layers give these children, in this order.
TEST(PartiesLues, ThePresentPartsInReadingOrderWithTheirRoleAndAction)
{
    test::Monde m;
    creer_zones(m.ctx);
    struct Ligne {
        Partie partie;
        Role role;
        const char* action;
    };
    const Ligne normal[] = {
        {P::secteur_4, Role::Bouton, "Appuyer"},       {P::secteur_5, Role::Bouton, "Appuyer"},
        {P::secteur_6, Role::Bouton, "Appuyer"},       {P::secteur_7, Role::Bouton, "Appuyer"},
        {P::secteur_1, Role::Bouton, "Appuyer"},       {P::secteur_2, Role::Bouton, "Appuyer"},
        {P::secteur_3, Role::Bouton, "Appuyer"},       {P::bouton_central, Role::Bouton, "Appuyer"},
        {P::liste, Role::Liste, ""},                   {P::minimiser, Role::Bouton, "Appuyer"},
        {P::aide, Role::Interrupteur, "Appuyer"},      {P::quitter, Role::Bouton, "Appuyer"},
        {P::explorateur, Role::Bouton, "Appuyer"},     {P::banniere, Role::Bouton, "Appuyer"},
    };
    const auto verifier = [&](std::span<const Ligne> attendu, const char* quand) {
        const std::vector<Partie> lues = parties_lues(m.ctx);
        ASSERT_EQ(lues.size(), attendu.size()) << quand;
        for (size_t i = 0; i < lues.size(); ++i) {
            EXPECT_EQ(lues[i], attendu[i].partie) << quand << " " << i;
            EXPECT_EQ(role_partie(lues[i]), attendu[i].role) << quand << " " << i;
            EXPECT_EQ(action_lue(lues[i]), std::string_view(attendu[i].action)) << quand << " " << i;
            EXPECT_TRUE(etat_lu(m.ctx, lues[i]).present) << quand << " " << i;
        }
        for (const DefinitionPartie& d : table_parties()) {
            if (std::find(lues.begin(), lues.end(), d.id) == lues.end()) {
                EXPECT_FALSE(etat_lu(m.ctx, d.id).present) << quand << " " << int(d.id);
            }
        }
    };
    // At start: no record, no category, no issue number shown.
    m.vue.legende(C::label_numero, std::string());
    verifier(normal, "start");

    // Help mode: every display with a help entry is there, blank or not,
    // in its place in the reading order; the flag, blank, is not.
    m.etat.mode_aide = aide_active;
    const Ligne aide[] = {
        {P::secteur_4, Role::Bouton, "Appuyer"},       {P::secteur_5, Role::Bouton, "Appuyer"},
        {P::secteur_6, Role::Bouton, "Appuyer"},       {P::secteur_7, Role::Bouton, "Appuyer"},
        {P::secteur_1, Role::Bouton, "Appuyer"},       {P::secteur_2, Role::Bouton, "Appuyer"},
        {P::secteur_3, Role::Bouton, "Appuyer"},       {P::bouton_central, Role::Bouton, "Appuyer"},
        {P::panneau, Role::Etiquette, ""},             {P::numero, Role::Etiquette, ""},
        {P::categorie, Role::Etiquette, ""},           {P::liste, Role::Liste, ""},
        {P::minimiser, Role::Bouton, "Appuyer"},       {P::aide, Role::Interrupteur, "Appuyer"},
        {P::quitter, Role::Bouton, "Appuyer"},         {P::explorateur, Role::Bouton, "Appuyer"},
        {P::banniere, Role::Bouton, "Appuyer"},
    };
    verifier(aide, "help mode");

    // A record shown, out of help mode: the displays that show something
    // come back in their place, and the flag after every part of the order.
    m.etat.mode_aide = 0;
    m.vue.montrer(C::zone_texte, true);
    m.vue.legende(C::label_nomdusoft, std::string("Budget"));
    m.vue.legende(C::label_numero, std::string("60"));
    m.vue.legende(C::Label_categorie, std::string("Outils"));
    m.vue.montrer(C::english_flag_picture, true);
    std::vector<Ligne> fiche(std::begin(aide), std::end(aide));
    fiche.push_back({P::drapeau, Role::Image, ""});
    verifier(fiche, "record");
}

TEST(PartieLueEn, OneRuleTheSmallestPresentBoxThatHoldsThePoint)
{
    test::Monde m;
    creer_zones(m.ctx);
    const Rectangle drapeau = boite_partie(m.ctx, P::drapeau);
    const Point sur_drapeau{drapeau.x + drapeau.largeur / 2, drapeau.y + drapeau.hauteur / 2};
    const Rectangle panneau = boite_partie(m.ctx, P::panneau);
    const Point sur_panneau{panneau.x + panneau.largeur / 2, panneau.y + panneau.hauteur / 2};
    const Rectangle numero = boite_partie(m.ctx, P::numero);
    const Point sur_numero{numero.x + numero.largeur / 2, numero.y + numero.hauteur / 2};
    struct Cas {
        const char* quand;
        Point point;
        std::optional<Partie> attendue;
    };
    // The centre button lies within the boxes of the sectors round it; each
    // sector's box holds bits of its neighbours: the regions decide.
    m.vue.legende(C::label_numero, std::string());
    const Cas depart[] = {
        {"start", {592, 426}, P::bouton_central}, {"start", {729, 249}, P::explorateur},
        {"start", {550, 150}, P::liste},          {"start", {200, 550}, P::banniere},
        {"start", {593, 341}, P::secteur_5},      {"start", {560, 490}, P::secteur_1},
        {"start", {668, 407}, P::secteur_7},      {"start", sur_drapeau, std::nullopt},
        {"start", sur_panneau, std::nullopt},     {"start", sur_numero, std::nullopt},
        {"start", {5, 5}, std::nullopt},
    };
    for (const Cas& c : depart)
        EXPECT_EQ(partie_lue_en(m.ctx, c.point), c.attendue) << c.quand << " " << c.point.x << "," << c.point.y;
    // A record with its flag: both found where they show.
    m.vue.montrer(C::zone_texte, true);
    m.vue.legende(C::label_nomdusoft, std::string("Budget"));
    m.vue.montrer(C::english_flag_picture, true);
    EXPECT_EQ(partie_lue_en(m.ctx, sur_drapeau), P::drapeau);
    EXPECT_EQ(partie_lue_en(m.ctx, sur_panneau), P::panneau);
    m.vue.montrer(C::english_flag_picture, false);
    EXPECT_EQ(partie_lue_en(m.ctx, sur_drapeau), std::nullopt);
    // Help mode: a blank display is there, and found.
    m.etat.mode_aide = aide_active;
    EXPECT_EQ(partie_lue_en(m.ctx, sur_numero), P::numero);
}

TEST(Annonces, HelpModeHelpTextsAndWhatAnActivationOpens)
{
    test::ArbreTemporaire arbre;
    test::Monde m;
    m.etat.chemin_ini = arbre.ecrire_interface("1=https://www.example.org/nuageo/\r\n2=root\\zelvo\\lisez.txt\r\n");
    m.vue.montrer(C::zone_texte, true);
    for (C c : {C::label_auteur, C::label_statut, C::label_prix, C::label_descriptif})
        m.vue.legende(c, std::string());
    m.vue.legende(C::label_nomdusoft, std::string("Budget"));

    EXPECT_EQ(annonce_aide(m.ctx), q("Mode aide désactivé."));
    EXPECT_TRUE(annonce_focus(m.ctx, P::quitter).empty());
    m.etat.mode_aide = aide_active;
    m.vue.legende(C::label_nomdusoft, std::string("Bouton de sortie"));
    EXPECT_EQ(annonce_aide(m.ctx), q("Mode aide activé. Bouton de sortie."));
    EXPECT_EQ(annonce_focus(m.ctx, P::quitter), q("Aide : Bouton de sortie."));
    EXPECT_TRUE(annonce_focus(m.ctx, P::panneau).empty()); // its own name says it

    // Help mode suspends what a press opens.
    m.etat.nb_pub = 2;
    m.etat.index_pub = 2;
    m.etat.categorie_en_cours = 3;
    m.etat.type_action = 1;
    m.etat.nom_fiche = q("Budget");
    for (Partie p : {P::bouton_central, P::liste, P::banniere})
        EXPECT_TRUE(annonce_activation(m.ctx, p).empty()) << int(p);
    m.etat.mode_aide = 0;
    struct Cas {
        int16_t index_pub;
        Partie partie;
        const char* annonce;
    } cas[] = {
        {2, P::bouton_central, "Lancer Budget"},
        {2, P::liste, "Lancer Budget"}, // Enter in the list: the entry whose record shows
        {2, P::banniere, "Ouverture de example.org/nuageo"},
        {3, P::banniere, "Ouverture de lisez.txt"},
        {1, P::banniere, ""}, // no banner shown yet
        {2, P::quitter, ""},
        {2, P::secteur_1, ""},
    };
    for (const Cas& c : cas) {
        m.etat.index_pub = c.index_pub;
        EXPECT_EQ(annonce_activation(m.ctx, c.partie), q(c.annonce)) << int(c.partie) << " " << c.index_pub;
    }
    m.etat.index_pub = 2;
    EXPECT_EQ(nom_lu(m.ctx, P::banniere), q("Bannière partenaire 1 sur 2 : example.org/nuageo"));
    // No record kind: the button opens nothing.
    m.etat.type_action = 0;
    EXPECT_TRUE(annonce_activation(m.ctx, P::bouton_central).empty());
}

TEST(CibleLue, AnAddressWithoutItsSchemeAFileByItsName)
{
    const std::pair<const char*, const char*> cas[] = {
        {"https://www.example.com/cap-evasion/", "example.com/cap-evasion"},
        {"http://cap-evasion.example.com", "cap-evasion.example.com"},
        {"  https://example.org/a?b=1 ", "example.org/a?b=1"},
        {"D:\\zelvo\\pub\\promo.htm", "promo.htm"},
        {"/media/cd/zelvo/pub/promo.htm", "promo.htm"},
        {"promo.htm", "promo.htm"},
        {"", ""},
    };
    for (const auto& [cible, lue] : cas)
        EXPECT_EQ(cible_lue(cible), q(lue)) << cible;
}

} // namespace
} // namespace dalmor
