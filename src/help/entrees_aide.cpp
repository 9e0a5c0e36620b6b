/*
 * Holds the help entries as one constant table, one DefinitionAide per EntreeAide, each row giving
 * the six label texts in the order of labels_aide, where inchange leaves a label as it is and vide
 * writes the empty text. definition_aide reads a row straight by the enumerator's integer value,
 * so the rows must follow the enum's order; table_en_ordre checks this when compiling, so a
 * reordered row stops the build instead of showing another element's help. entree_secteur turns a
 * wheel slot 1..7 into one of the consecutive enumerators secteur_1 to secteur_7. The rows have no
 * logic; afficher_aide decides what the accueil flag and each text do to the labels.
 */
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
    {.id = E::aide_accueil, .nom = "aide_accueil",
     .textes = {"Interface CD Zelvo", "Aide en ligne", "septembre 2000", "Orim et Sabu",
      "Pour obtenir une aide rapide sur l'interface déplacez simplement le pointeur de la "
      "souris sur les différents éléments",
      vide},
     .accueil = true},
    {.id = E::zone_quitter, .nom = "zone_quitter",
     .textes = {"Bouton quitter", vide, inchange, vide,
      "Ce bouton commande la fermeture définitive de l'interface",
      vide}},
    {.id = E::zone_minimiser, .nom = "zone_minimiser",
     .textes = {"Bouton Minimiser", vide, inchange, vide,
      "Envoie l'interface en barre de tâche sans la fermer.\n"
      "Pour la restaurer instantanément il suffit de cliquer sur l'onglet correspondant en "
      "barre de tâche",
      vide}},
    {.id = E::button_aide, .nom = "button_aide",
     .textes = {"Bouton d'Aide", vide, inchange, vide,
      "Pour sortir de l'aide cliquez à nouveau sur Aide ou sur <ESC>",
      vide}},
    {.id = E::zone_explorateur, .nom = "zone_explorateur",
     .textes = {"Bouton Explorateur", vide, inchange, vide,
      "Lance l'explorateur de CD de Zelvo qui permet de retrouver des programmes parus dans "
      "tous les anciens CDs\n"
      " Si c'est le premier lancement, le programme s'installera et par la suite il se "
      "lancera directement",
      vide}},
    {.id = E::zone_bouton_central, .nom = "zone_bouton_central",
     .textes = {"Bouton d'exécution", vide, inchange, vide,
      "Execute, lis, ouvre ou télécharge le fichier sélectionné dans la listbox\n"
      "Cliquer simplement sur entrée ou double cliquer directement sur le nom du fichier fait "
      "le même effet",
      vide}},
    {.id = E::secteur_1, .nom = "secteur_magazine",
     .textes = {"Rubrique magazine", vide, inchange, vide,
      "Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans le "
      "répertoire Zelvo Magazine\n"
      "On y trouve notamment les fichiers et programmes en complément des articles "
      "\"pratiques\"...",
      vide}},
    {.id = E::secteur_2, .nom = "secteur_indispensables",
     .textes = {"Les Indispensables", vide, inchange, vide,
      "Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans "
      "répertoire Indispensables\n"
      "On y trouve tous les mois, les fichiers incontournables pour une utilisation "
      "\"standard\" de son PC",
      vide}},
    {.id = E::secteur_3, .nom = "secteur_outils",
     .textes = {"Boîte à outils", vide, inchange, vide,
      "Ce bouton affiche dans la listbox,le nom de tous les fichiers présents dans la "
      "catégorie boîte à outils\n"
      "On y trouve des outils systèmes, des utilitaires en tous genres et les fameux "
      "\"bidules\"",
      vide}},
    {.id = E::secteur_4, .nom = "secteur_vie_pratique",
     .textes = {"Vie pratique", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers présents dans la catégorie Vie "
      "pratique\n"
      "On y trouve tous les programmes touchant à la vie quotidienne y compris la vie "
      "professionnelle.",
      vide}},
    {.id = E::secteur_5, .nom = "secteur_internet",
     .textes = {"Internet", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers présents dans la catégorie Internet\n"
      "On y trouve tous les outils pour exploiter au maximum les infinies possibilités "
      "d'Internet.",
      vide}},
    {.id = E::secteur_6, .nom = "secteur_hardware",
     .textes = {"Hardware", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers présents dans la catégorie Hardware\n"
      "On y trouve tous les softs pour optimiser le fonctionnement de votre machine, "
      "effectuer des tests et supprimer les virus.",
      vide}},
    {.id = E::secteur_7, .nom = "secteur_creation",
     .textes = {"Creation", vide, inchange, vide,
      "Ce bouton affiche le nom de tous les fichiers du répertoire Creation\n"
      "On y trouve à la fois des programmes et des artworks; démos de groupes,Mp3, images, "
      "ressources pour votre bureau...",
      vide}},
    {.id = E::Label_categorie, .nom = "Label_categorie",
     .textes = {"Affichage catégorie", vide, prix_elements, vide,
      "Ce panneau affiche l'intitulé de la catégorie en cours",
      vide}},
    {.id = E::label_numero, .nom = "label_numero",
     .textes = {"Numéro en cours", vide, prix_elements, vide,
      "Affiche le numéro du CD en cours d'utilisation",
      vide}},
    {.id = E::List1, .nom = "List1",
     .textes = {"Liste des fichiers", vide, prix_elements, vide,
      "Lisbox qui affiche le listing de tous les fichiers contenus dans la catégorie "
      "séléctionnée\n"
      "Pour lancer un programme il suffit de cliquer sur le bouton lancer ou double cliquer "
      "directement sur son nom",
      vide}},
    {.id = E::Picture9, .nom = "Picture9",
     .textes = {"Bannière Partenaire", vide, prix_elements, vide,
      "A cet endroit défilent les bannières de nos partenaires\n"
      "Si cela vous intéresse n'hésitez pas à cliquez dessus pour leur rendre une petite "
      "visite",
      vide}},
    {.id = E::zone_texte, .nom = "zone_texte",
     .textes = {"Descriptif fichier", vide, prix_elements, vide,
      "A cet endroit s'affichent les informations relatives au programme sélectionné\n"
      " Nom complet, auteur, statut légal, prix, langue....",
      vide}},
}};

// Compares each row's id with its position, at compile time since the function is constexpr. If
// zone_minimiser (value 2) were moved to the first row, table[0].id would give 2, not 0, and the
// check would fail. A row left out also fails it: the missing last element is value-initialised
// with id 0, which matches no position but the first.
constexpr bool table_en_ordre()
{
    // The walk covers all nb_entrees_aide rows, so every enumerator from 0 to 17 must appear
    // exactly once at its own index.
    for (size_t i = 0; i < table.size(); ++i)
        if (static_cast<size_t>(table[i].id) != i)
            return false;
    // Reached only when every row i carries id i, the rule the direct indexing in definition_aide
    // depends on.
    return true;
}
// A failed order check stops the build here, so a wrong row can never be served by
// definition_aide.
static_assert(table_en_ordre(), "the help table follows the order of EntreeAide");

} // namespace

// Gives the whole table, for walks over every entry's texts; the table has static storage, so the
// returned reference stays valid for the life of the program.
const std::array<DefinitionAide, nb_entrees_aide>& table_aide()
{
    // Returns the namespace-scope table itself, by reference.
    return table;
}

// Looks an entry up in constant time, with no search, which holds only because the order check
// above passed.
const DefinitionAide& definition_aide(EntreeAide e)
{
    // For example, EntreeAide::secteur_3 has value 8, and table[8] is the "Boîte à outils" row.
    return table[static_cast<size_t>(e)];
}

// Slot n corresponds to secteur_n because secteur_1 to secteur_7 sit next to each other in
// EntreeAide, so adding an offset to secteur_1 reaches the right one.
EntreeAide entree_secteur(int slot)
{
    // Holds the 1..7 slot range only in builds where assert is active.
    assert(slot >= 1 && slot <= 7);
    // Worked example: slot 3 gives 6 (secteur_1) + 3 - 1 = 8, which is secteur_3; slot 7 gives 12,
    // which is secteur_7.
    return static_cast<EntreeAide>(static_cast<int>(EntreeAide::secteur_1) + slot - 1);
}

} // namespace dalmor
