#include "state/controles.h"

namespace dalmor {

namespace {
using C = Controle;
constexpr Couleur vert_clair{192, 255, 192};
constexpr Police sans(double pt, bool gras, bool italique)
{
    return Police{"MS Sans Serif", pt, gras, italique};
}

const std::array<DefinitionControle, nb_controles> controles{{
    // id, name, kind, container, left, top, width, height (twips), shown, enabled, picture w x h, caption, font, colour, tip
    {C::Picture8, "Picture8", Genre::Image, {}, 135, 7860, 7000, 830, true, true, 0, 0, nullptr, {}, Couleur{128, 255, 128}, nullptr},
    {C::Picture9, "Picture9", Genre::Image, C::Picture8, 24, 24, 7332, 780, true, true, 0, 0, nullptr, {}, {}, nullptr},
    {C::Gif89a1, "Gif89a1", Genre::Animation, C::Picture8, -48, -24, 7092, 792, true, true, 0, 0, nullptr, {}, {}, nullptr},
    {C::button_explore_on, "button_explore_on", Genre::Image, {}, 10455, 3255, 975, 960, true, false, 65, 64, nullptr, {}, {}, nullptr},
    {C::zone_texte, "zone_texte", Genre::Image, {}, 2595, 1245, 2805, 4095, false, true, 193, 273, nullptr, {}, {}, nullptr},
    {C::label_nomdusoft, "label_nomdusoft", Genre::Etiquette, C::zone_texte, 48, 36, 2880, 300, true, true, 0, 0,
     "Nom du fichier", sans(12, true, false), vert_clair, nullptr},
    {C::label_auteur, "label_auteur", Genre::Etiquette, C::zone_texte, 24, 408, 2880, 276, true, true, 0, 0,
     "Auteur / Editeur", sans(9.75, false, true), vert_clair, nullptr},
    {C::label_descriptif, "label_descriptif", Genre::Etiquette, C::zone_texte, 144, 912, 2700, 2484, true, true, 0, 0,
     "Le descriptif du fichier doit faire un maximum de 225 charact\u00e8res. Pour sauter une ligne il faut ins\u00e9rer le caract\u00e8re $. "
     "Ce texte est format\u00e9 exactement \u00e0 225 caract\u00e8res \u00e0 quelques feuilles \u00e0 cigarettes pr\u00e8s.",
     sans(8, true, false), vert_clair, nullptr},
    {C::label_statut, "label_statut", Genre::Etiquette, C::zone_texte, 270, 3465, 2325, 240, true, true, 0, 0,
     "Statut du logiciel", sans(9.75, true, false), vert_clair, nullptr},
    {C::label_prix, "label_prix", Genre::Etiquette, C::zone_texte, 0, 3825, 2865, 255, true, true, 0, 0,
     "Prix en francs et en Euros", sans(9.75, false, false), vert_clair, nullptr},
    {C::Picture4, "Picture4", Genre::Image, {}, 7500, 4965, 1065, 855, false, true, 71, 57, nullptr, {}, {}, nullptr},
    {C::Picture5, "Picture5", Genre::Image, {}, 8475, 4905, 855, 510, false, true, 57, 34, nullptr, {}, {}, nullptr},
    {C::Picture6, "Picture6", Genre::Image, {}, 9210, 5025, 870, 780, false, true, 58, 52, nullptr, {}, {}, nullptr},
    {C::Picture7, "Picture7", Genre::Image, {}, 9735, 5700, 540, 810, false, true, 36, 54, nullptr, {}, {}, nullptr},
    {C::Picture1, "Picture1", Genre::Image, {}, 7950, 7050, 720, 600, false, true, 49, 40, nullptr, {}, {}, nullptr},
    {C::Picture2, "Picture2", Genre::Image, {}, 7485, 6435, 660, 810, false, true, 45, 55, nullptr, {}, {}, nullptr},
    {C::Picture3, "Picture3", Genre::Image, {}, 7470, 5640, 510, 825, false, true, 34, 55, nullptr, {}, {}, nullptr},
    {C::button_minimize, "button_minimize", Genre::Image, {}, 9490, 1400, 375, 405, true, true, 26, 27, nullptr, {}, {}, nullptr},
    {C::button_aide, "button_aide", Genre::Image, {}, 9495, 1890, 375, 405, false, true, 26, 27, nullptr, {}, {}, nullptr},
    {C::button_quitter, "button_quitter", Genre::Image, {}, 9495, 2370, 375, 405, false, true, 26, 28, nullptr, {}, {}, nullptr},
    {C::french_flag_picture, "french_flag_picture", Genre::Image, {}, 2850, 5400, 645, 375, false, true, 43, 25, nullptr, {}, {},
     "Ce programme est de langue anglophone"},
    {C::english_flag_picture, "english_flag_picture", Genre::Image, {}, 2895, 5430, 555, 300, false, true, 39, 23, nullptr, {}, {},
     "Ce programme est de langue francophone"},
    {C::List1, "List1", Genre::Liste, {}, 7395, 1680, 1875, 2010, true, true, 0, 0, nullptr,
     Police{"Small Fonts", 6.75, true, false}, vert_clair, nullptr},
    {C::button_lancer, "button_lancer", Genre::Image, {}, 8655, 6075, 525, 480, false, false, 35, 32, nullptr, {}, {}, nullptr},
    {C::button_ouvrir, "button_ouvrir", Genre::Image, {}, 8625, 6105, 570, 450, false, false, 38, 30, nullptr, {}, {}, nullptr},
    {C::button_installer, "button_installer", Genre::Image, {}, 8610, 6045, 555, 540, false, false, 37, 36, nullptr, {}, {}, nullptr},
    {C::button_Telecharger, "button_Telecharger", Genre::Image, {}, 8640, 6075, 555, 540, false, false, 37, 36, nullptr, {}, {}, nullptr},
    {C::bouton_lancer_on, "bouton_lancer_on", Genre::Image, {}, 8340, 5790, 1110, 1110, false, false, 74, 74, nullptr, {}, {}, nullptr},
    {C::bouton_ouvrir_on, "bouton_ouvrir_on", Genre::Image, {}, 8340, 5790, 1110, 1110, false, false, 74, 74, nullptr, {}, {}, nullptr},
    {C::button_installer_on, "button_installer_on", Genre::Image, {}, 8340, 5790, 1110, 1110, false, false, 74, 74, nullptr, {}, {}, nullptr},
    {C::button_telecharger_on, "button_telecharger_on", Genre::Image, {}, 8340, 5790, 1110, 1110, false, false, 74, 74, nullptr, {}, {}, nullptr},
    {C::bouton_rouge_on, "bouton_rouge_on", Genre::Image, {}, 8340, 5790, 1110, 1110, false, true, 74, 74, nullptr, {}, {}, nullptr},
    {C::Label_categorie, "Label_categorie", Genre::Etiquette, {}, 7440, 1275, 1755, 255, true, true, 0, 0, "",
     Police{"MS Sans Serif", 8.25, false, false}, Couleur{0, 255, 0}, nullptr},
    {C::label_numero, "label_numero", Genre::Etiquette, {}, 8100, 315, 420, 300, true, true, 0, 0, "59",
     Police{"Times New Roman", 13.5, true, false}, Couleur{64, 64, 64}, nullptr},
}};

const std::array<DefinitionMinuterie, nb_minuteries> minuteries{{
    {Minuterie::Timer1, "Timer1", 10000, false},
    {Minuterie::Timer2, "Timer2", 300, false},
    {Minuterie::Timer3, "Timer3", 300, true},
}};
} // namespace

const std::array<DefinitionControle, nb_controles>& table_controles() { return controles; }

const DefinitionControle& definition(Controle c) { return controles[static_cast<int>(c)]; }

Controle image_secteur(int slot)
{
    static constexpr std::array<Controle, 7> images{C::Picture1, C::Picture2, C::Picture3, C::Picture4,
                                                    C::Picture5, C::Picture6, C::Picture7};
    return images.at(static_cast<size_t>(slot - 1));
}

const std::array<DefinitionMinuterie, nb_minuteries>& table_minuteries() { return minuteries; }

} // namespace dalmor
