#include "help/entrees_aide.h"

#include <cassert>

namespace dalmor {

namespace {

using E = EntreeAide;

// Price line of the entries of the window's own elements (the home entry
// has its own date, with a lower-case s).
constexpr std::string_view prix_elements = "Orim/Sabu Septembre 2000";

// Columns: label_nomdusoft, label_auteur, label_prix, label_statut,
// label_descriptif, Label_categorie. Line breaks are single line feeds.
constexpr std::array<DefinitionAide, nb_entrees_aide> table{{
    {E::aide_accueil, "aide_accueil",
     {"Interface CD Zelvo", "Aide en ligne", "septembre 2000", "Orim et Sabu",
      "Pour obtenir une aide rapide sur l'interface déplacez simplement le pointeur de la "
      "souris sur les différents éléments",
      vide},
     true},
    {E::zone_quitter, "zone_quitter",
     {"Bouton quitter", vide, inchange, vide,
      "Ce bouton commande la fermeture définitive de l'interface",
      vide},
     false},
    {E::zone_minimiser, "zone_minimiser",
     {"Bouton Minimiser", vide, inchange, vide,
      "Envoie l'interface en barre de tâche sans la fermer.\n"
      "Pour la restaurer instantanément il suffit de cliquer sur l'onglet correspondant en "
      "barre de tâche",
      vide},
     false},
    {E::button_aide, "button_aide",
     {"Bouton d'Aide", vide, inchange, vide,
      "Pour sortir de l'aide cliquez à nouveau sur Aide ou sur <ESC>",
      vide},
     false},
    {E::zone_explorateur, "zone_explorateur",
     {"Bouton Explorateur", vide, inchange, vide,
      "Lance l'explorateur de CD de Zelvo qui permet de retrouver des programmes parus dans "
      "tous les anciens CDs\n"
      " Si c'est le premier lancement, le programme s'installera et par la suite il se "
      "lancera directement",
      vide},
     false},
    {E::zone_bouton_central, "zone_bouton_central",
     {"Bouton d'exécution", vide, inchange, vide,
      "Execute, lis, ouvre ou télécharge le fichier sélectionné dans la listbox\n"
      "Cliquer simplement sur entrée ou double cliquer directement sur le nom du fichier fait "
      "le même effet",
      vide},
     false},
    {E::secteur_1, "secteur_magazine",
     {"Rubrique magazine", vide, inchange, vide,
      "Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans le "
      "répertoire Zelvo Magazine\n"
      "On y trouve notamment les fichiers et programmes en complément des articles "
      "\"pratiques\"...",
      vide},
     false},
    {E::secteur_2, "secteur_indispensables",
     {"Les Indispensables", vide, inchange, vide,
      "Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans "
      "répertoire Indispensables\n"
      "On y trouve tous les mois, les fichiers incontournables pour une utilisation "
      "\"standard\" de son PC",
      vide},
     false},
    {E::secteur_3, "secteur_outils",
     {"Boîte à outils", vide, inchange, vide,
      "Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans la "
      "catégorie boîte à outils\n"
      "On y trouve des outils systèmes, des utilitaires en tous genres et les fameux "
      "\"bidules\"",
      vide},
     false},
    {E::secteur_4, "secteur_vie_pratique",
     {"Vie pratique", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers présents dans la catégorie Vie "
      "pratique\n"
      "On y trouve tous les programmes touchant à la vie quotidienne y compris la vie "
      "professionnelle.",
      vide},
     false},
    {E::secteur_5, "secteur_internet",
     {"Internet", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers présents dans la catégorie Internet\n"
      "On y trouve tous les outils pour exploiter au maximum les infinies possibilités "
      "d'Internet.",
      vide},
     false},
    {E::secteur_6, "secteur_hardware",
     {"Hardware", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers présents dans la catégorie Hardware\n"
      "On y trouve tous les softs pour optimiser le fonctionnement de votre machine, "
      "effectuer des tests et supprimer les virus.",
      vide},
     false},
    {E::secteur_7, "secteur_creation",
     {"Creation", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers du répertoire Creation\n"
      "On y trouve à la fois des programmes et des artworks; démos de groupes,Mp3, images, "
      "ressources pour votre bureau...",
      vide},
     false},
    {E::Label_categorie, "Label_categorie",
     {"Affichage catégorie", vide, prix_elements, vide,
      "Ce panneau affiche l'intitulé de la catégorie en cours",
      vide},
     false},
    {E::label_numero, "label_numero",
     {"Numéro en cours", vide, prix_elements, vide,
      "Affiche le numéro du CD en cours d'utilisation",
      vide},
     false},
    {E::List1, "List1",
     {"Liste des fichiers", vide, prix_elements, vide,
      "Lisbox qui affiche le listing de tous les fichiers contenus dans la catégorie "
      "séléctionnée\n"
      "Pour lancer un programme il suffit de cliquer sur le bouton lancer ou double cliquer "
      "directement sur son nom",
      vide},
     false},
    {E::Picture9, "Picture9",
     {"Bannière Partenaire", vide, prix_elements, vide,
      "A cet endroit défilent les bannières de nos partenaires\n"
      "Si cela vous intéresse n'hésitez pas à cliquez dessus pour leur rendre une petite "
      "visite",
      vide},
     false},
    {E::zone_texte, "zone_texte",
     {"Descriptif fichier", vide, prix_elements, vide,
      "A cet endroit s'affichent les informations relatives au programme sélectionné\n"
      " Nom complet, auteur, statut légal, prix, langue....",
      vide},
     false},
}};

constexpr bool table_en_ordre()
{
    for (size_t i = 0; i < table.size(); ++i)
        if (static_cast<size_t>(table[i].id) != i)
            return false;
    return true;
}
static_assert(table_en_ordre(), "the help table follows the order of EntreeAide");

} // namespace

const std::array<DefinitionAide, nb_entrees_aide>& table_aide()
{
    return table;
}

const DefinitionAide& definition_aide(EntreeAide e)
{
    return table[static_cast<size_t>(e)];
}

EntreeAide entree_secteur(int slot)
{
    assert(slot >= 1 && slot <= 7);
    return static_cast<EntreeAide>(static_cast<int>(EntreeAide::secteur_1) + slot - 1);
}

} // namespace dalmor
