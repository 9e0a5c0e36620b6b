/*
 * Holds the fixed definition of every control and timer of the window as two constant tables, and
 * looks entries up in them. table_controles and table_minuteries hand out the whole tables,
 * definition picks one control by its Controle value, and image_secteur turns a sector slot from 1
 * to 7 into the picture shown for it. The tables are namespace-scope constants built once and
 * never changed, so every caller reads the same entries; nothing here draws, shows or moves a
 * control.
 */
#include "state/controles.h"

namespace dalmor {

namespace {
using C = Controle;
// Light green shared by the text labels inside zone_texte and by List1, so they stay one colour;
// the other entries that set a colour spell out their own Couleur.
constexpr Couleur vert_clair{192, 255, 192};
// Builds a Police in the "MS Sans Serif" family from a point size and the bold and italic flags;
// being constexpr, it can serve inside the constant table below. Entries needing another family or
// size form, such as List1, Label_categorie or label_numero, write their Police out in full.
constexpr Police sans(double pt, bool gras, bool italique)
{
    return Police{"MS Sans Serif", pt, gras, italique};
}

// One entry per control, found by position: definition reads controles[c], so entries must stay in
// the numeric order of the Controle values, and each .id repeats that value. Designated
// initializers must name fields in their declaration order in DefinitionControle, and members left
// out take their default initializer or are value-initialized. Listing fewer than nb_controles
// entries still compiles and leaves the rest value-initialized; listing more does not compile.
// Where image sizes are given, largeur and hauteur run about fifteen times them, as 975 by 960 for
// a 65 by 64 image.
const std::array<DefinitionControle, nb_controles> controles{{
    {.id = C::Picture8, .nom = "Picture8", .genre = Genre::Image,
     .gauche = 135, .haut = 7860, .largeur = 7000, .hauteur = 830, .visible = true, .actif = true,
     .couleur = Couleur{128, 255, 128}},
    {.id = C::Picture9, .nom = "Picture9", .genre = Genre::Image, .conteneur = C::Picture8,
     .gauche = 24, .haut = 24, .largeur = 7332, .hauteur = 780, .visible = true, .actif = true},
    {.id = C::Gif89a1, .nom = "Gif89a1", .genre = Genre::Animation, .conteneur = C::Picture8,
     .gauche = -48, .haut = -24, .largeur = 7092, .hauteur = 792, .visible = true, .actif = true},
    {.id = C::button_explore_on, .nom = "button_explore_on", .genre = Genre::Image,
     .gauche = 10455, .haut = 3255, .largeur = 975, .hauteur = 960, .visible = true, .actif = false,
     .image_largeur = 65, .image_hauteur = 64},
    {.id = C::zone_texte, .nom = "zone_texte", .genre = Genre::Image,
     .gauche = 2595, .haut = 1245, .largeur = 2805, .hauteur = 4095, .visible = false, .actif = true,
     .image_largeur = 193, .image_hauteur = 273},
    {.id = C::label_nomdusoft, .nom = "label_nomdusoft", .genre = Genre::Etiquette, .conteneur = C::zone_texte,
     .gauche = 48, .haut = 36, .largeur = 2880, .hauteur = 300, .visible = true, .actif = true,
     .legende = "Nom du fichier", .police = sans(12, true, false), .couleur = vert_clair},
    {.id = C::label_auteur, .nom = "label_auteur", .genre = Genre::Etiquette, .conteneur = C::zone_texte,
     .gauche = 24, .haut = 408, .largeur = 2880, .hauteur = 276, .visible = true, .actif = true,
     .legende = "Auteur / Editeur", .police = sans(9.75, false, true), .couleur = vert_clair},
    {.id = C::label_descriptif, .nom = "label_descriptif", .genre = Genre::Etiquette, .conteneur = C::zone_texte,
     .gauche = 144, .haut = 912, .largeur = 2700, .hauteur = 2484, .visible = true, .actif = true,
     .legende = "Le descriptif du fichier doit faire un maximum de 225 charact\u00e8res. "
                "Pour sauter une ligne il faut ins\u00e9rer le caract\u00e8re $. "
                "Ce texte est format\u00e9 exactement \u00e0 225 caract\u00e8res \u00e0 quelques feuilles \u00e0 cigarettes pr\u00e8s.",
     .police = sans(8, true, false),
     .couleur = vert_clair},
    {.id = C::label_statut, .nom = "label_statut", .genre = Genre::Etiquette, .conteneur = C::zone_texte,
     .gauche = 270, .haut = 3465, .largeur = 2325, .hauteur = 240, .visible = true, .actif = true,
     .legende = "Statut du logiciel", .police = sans(9.75, true, false), .couleur = vert_clair},
    {.id = C::label_prix, .nom = "label_prix", .genre = Genre::Etiquette, .conteneur = C::zone_texte,
     .gauche = 0, .haut = 3825, .largeur = 2865, .hauteur = 255, .visible = true, .actif = true,
     .legende = "Prix en francs et en Euros", .police = sans(9.75, false, false), .couleur = vert_clair},
    {.id = C::Picture4, .nom = "Picture4", .genre = Genre::Image,
     .gauche = 7500, .haut = 4965, .largeur = 1065, .hauteur = 855, .visible = false, .actif = true,
     .image_largeur = 71, .image_hauteur = 57},
    {.id = C::Picture5, .nom = "Picture5", .genre = Genre::Image,
     .gauche = 8475, .haut = 4905, .largeur = 855, .hauteur = 510, .visible = false, .actif = true,
     .image_largeur = 57, .image_hauteur = 34},
    {.id = C::Picture6, .nom = "Picture6", .genre = Genre::Image,
     .gauche = 9210, .haut = 5025, .largeur = 870, .hauteur = 780, .visible = false, .actif = true,
     .image_largeur = 58, .image_hauteur = 52},
    {.id = C::Picture7, .nom = "Picture7", .genre = Genre::Image,
     .gauche = 9735, .haut = 5700, .largeur = 540, .hauteur = 810, .visible = false, .actif = true,
     .image_largeur = 36, .image_hauteur = 54},
    {.id = C::Picture1, .nom = "Picture1", .genre = Genre::Image,
     .gauche = 7950, .haut = 7050, .largeur = 720, .hauteur = 600, .visible = false, .actif = true,
     .image_largeur = 49, .image_hauteur = 40},
    {.id = C::Picture2, .nom = "Picture2", .genre = Genre::Image,
     .gauche = 7485, .haut = 6435, .largeur = 660, .hauteur = 810, .visible = false, .actif = true,
     .image_largeur = 45, .image_hauteur = 55},
    {.id = C::Picture3, .nom = "Picture3", .genre = Genre::Image,
     .gauche = 7470, .haut = 5640, .largeur = 510, .hauteur = 825, .visible = false, .actif = true,
     .image_largeur = 34, .image_hauteur = 55},
    {.id = C::button_minimize, .nom = "button_minimize", .genre = Genre::Image,
     .gauche = 9490, .haut = 1400, .largeur = 375, .hauteur = 405, .visible = true, .actif = true,
     .image_largeur = 26, .image_hauteur = 27},
    {.id = C::button_aide, .nom = "button_aide", .genre = Genre::Image,
     .gauche = 9495, .haut = 1890, .largeur = 375, .hauteur = 405, .visible = false, .actif = true,
     .image_largeur = 26, .image_hauteur = 27},
    {.id = C::button_quitter, .nom = "button_quitter", .genre = Genre::Image,
     .gauche = 9495, .haut = 2370, .largeur = 375, .hauteur = 405, .visible = false, .actif = true,
     .image_largeur = 26, .image_hauteur = 28},
    {.id = C::french_flag_picture, .nom = "french_flag_picture", .genre = Genre::Image,
     .gauche = 2850, .haut = 5400, .largeur = 645, .hauteur = 375, .visible = false, .actif = true,
     .image_largeur = 43, .image_hauteur = 25, .infobulle = "Ce programme est de langue anglophone"},
    {.id = C::english_flag_picture, .nom = "english_flag_picture", .genre = Genre::Image,
     .gauche = 2895, .haut = 5430, .largeur = 555, .hauteur = 300, .visible = false, .actif = true,
     .image_largeur = 39, .image_hauteur = 23, .infobulle = "Ce programme est de langue francophone"},
    {.id = C::List1, .nom = "List1", .genre = Genre::Liste,
     .gauche = 7395, .haut = 1680, .largeur = 1875, .hauteur = 2010, .visible = true, .actif = true,
     .police = Police{"Small Fonts", 6.75, true, false}, .couleur = vert_clair},
    {.id = C::button_lancer, .nom = "button_lancer", .genre = Genre::Image,
     .gauche = 8655, .haut = 6075, .largeur = 525, .hauteur = 480, .visible = false, .actif = false,
     .image_largeur = 35, .image_hauteur = 32},
    {.id = C::button_ouvrir, .nom = "button_ouvrir", .genre = Genre::Image,
     .gauche = 8625, .haut = 6105, .largeur = 570, .hauteur = 450, .visible = false, .actif = false,
     .image_largeur = 38, .image_hauteur = 30},
    {.id = C::button_installer, .nom = "button_installer", .genre = Genre::Image,
     .gauche = 8610, .haut = 6045, .largeur = 555, .hauteur = 540, .visible = false, .actif = false,
     .image_largeur = 37, .image_hauteur = 36},
    {.id = C::button_Telecharger, .nom = "button_Telecharger", .genre = Genre::Image,
     .gauche = 8640, .haut = 6075, .largeur = 555, .hauteur = 540, .visible = false, .actif = false,
     .image_largeur = 37, .image_hauteur = 36},
    {.id = C::bouton_lancer_on, .nom = "bouton_lancer_on", .genre = Genre::Image,
     .gauche = 8340, .haut = 5790, .largeur = 1110, .hauteur = 1110, .visible = false, .actif = false,
     .image_largeur = 74, .image_hauteur = 74},
    {.id = C::bouton_ouvrir_on, .nom = "bouton_ouvrir_on", .genre = Genre::Image,
     .gauche = 8340, .haut = 5790, .largeur = 1110, .hauteur = 1110, .visible = false, .actif = false,
     .image_largeur = 74, .image_hauteur = 74},
    {.id = C::button_installer_on, .nom = "button_installer_on", .genre = Genre::Image,
     .gauche = 8340, .haut = 5790, .largeur = 1110, .hauteur = 1110, .visible = false, .actif = false,
     .image_largeur = 74, .image_hauteur = 74},
    {.id = C::button_telecharger_on, .nom = "button_telecharger_on", .genre = Genre::Image,
     .gauche = 8340, .haut = 5790, .largeur = 1110, .hauteur = 1110, .visible = false, .actif = false,
     .image_largeur = 74, .image_hauteur = 74},
    {.id = C::bouton_rouge_on, .nom = "bouton_rouge_on", .genre = Genre::Image,
     .gauche = 8340, .haut = 5790, .largeur = 1110, .hauteur = 1110, .visible = false, .actif = true,
     .image_largeur = 74, .image_hauteur = 74},
    {.id = C::Label_categorie, .nom = "Label_categorie", .genre = Genre::Etiquette,
     .gauche = 7440, .haut = 1275, .largeur = 1755, .hauteur = 255, .visible = true, .actif = true,
     .legende = "", .police = Police{"MS Sans Serif", 8.25, false, false}, .couleur = Couleur{0, 255, 0}},
    {.id = C::label_numero, .nom = "label_numero", .genre = Genre::Etiquette,
     .gauche = 8100, .haut = 315, .largeur = 420, .hauteur = 300, .visible = true, .actif = true,
     .legende = "59", .police = Police{"Times New Roman", 13.5, true, false}, .couleur = Couleur{64, 64, 64}},
}};

// Timer definitions under the same ordering and count rules as the controls, in the numeric order
// of Minuterie: Timer1 fires every 10000 ms, that is every 10 seconds, Timer2 and Timer3 every 300
// ms, and only Timer3 starts active.
const std::array<DefinitionMinuterie, nb_minuteries> minuteries{{
    {.id = Minuterie::Timer1, .nom = "Timer1", .intervalle_ms = 10000, .actif = false},
    {.id = Minuterie::Timer2, .nom = "Timer2", .intervalle_ms = 300, .actif = false},
    {.id = Minuterie::Timer3, .nom = "Timer3", .intervalle_ms = 300, .actif = true},
}};
} // namespace

// Returns the table itself by reference rather than a copy; it lives for the whole program, so the
// reference stays valid for any caller.
const std::array<DefinitionControle, nb_controles>& table_controles() { return controles; }

// Indexes with no bounds check, so c must convert to a value below nb_controles, and the entry
// returned is the right one only while the table keeps the enum's order.
const DefinitionControle& definition(Controle c) { return controles[static_cast<int>(c)]; }

Controle image_secteur(int slot)
{
    // Maps slots to pictures by position here, not by their order in controles: there Picture4 to
    // Picture7 come before Picture1 to Picture3, yet slot 1 gives Picture1 and slot 7 gives
    // Picture7.
    static constexpr std::array<Controle, 7> images{C::Picture1, C::Picture2, C::Picture3, C::Picture4,
                                                    C::Picture5, C::Picture6, C::Picture7};
    // at() checks the index: slot 3 reads images[2], which is Picture3, while slot 0 wraps to the
    // largest size_t and slot 8 gives index 7, and both throw std::out_of_range.
    return images.at(static_cast<size_t>(slot - 1));
}

// Returns the timer table by reference, like table_controles, so callers read each timer's
// interval and starting state from the one constant copy.
const std::array<DefinitionMinuterie, nb_minuteries>& table_minuteries() { return minuteries; }

} // namespace dalmor
