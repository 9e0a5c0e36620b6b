#pragma once
// The window's child controls and timers, by their names, and the one table of
// their design geometry and first state.

#include <array>
#include <cstdint>
#include <optional>

namespace dalmor {

// In the order of the control table (later ones lie above earlier ones).
enum class Controle : int {
    Picture8,
    Picture9,
    Gif89a1,
    button_explore_on,
    zone_texte,
    label_nomdusoft,
    label_auteur,
    label_descriptif,
    label_statut,
    label_prix,
    Picture4,
    Picture5,
    Picture6,
    Picture7,
    Picture1,
    Picture2,
    Picture3,
    button_minimize,
    button_aide,
    button_quitter,
    french_flag_picture,
    english_flag_picture,
    List1,
    button_lancer,
    button_ouvrir,
    button_installer,
    button_Telecharger,
    bouton_lancer_on,
    bouton_ouvrir_on,
    button_installer_on,
    button_telecharger_on,
    bouton_rouge_on,
    Label_categorie,
    label_numero,
};
inline constexpr int nb_controles = 34;

enum class Minuterie : int { Timer1, Timer2, Timer3 };
inline constexpr int nb_minuteries = 3;

enum class Genre { Image, Etiquette, Liste, Animation };

struct Police {
    const char* famille; // design face; the shell maps it to an installed stand-in
    double points;
    bool gras;
    bool italique;
};

struct Couleur {
    int r, g, b;
};

// A row names what it has; what it leaves out is empty.
struct DefinitionControle {
    Controle id;
    const char* nom;
    Genre genre;
    std::optional<Controle> conteneur = {}; // empty: the window itself
    // Design geometry in twips at 15 twips per pixel, relative to the container.
    int gauche, haut, largeur, hauteur;
    bool visible;  // at start
    bool actif;    // enabled
    // Picture size in pixels (0 x 0: no picture).
    int image_largeur = 0, image_hauteur = 0;
    const char* legende = nullptr; // labels: design caption
    std::optional<Police> police = {};
    std::optional<Couleur> couleur = {}; // labels and list: text; Picture8: background
    const char* infobulle = nullptr;
};

const std::array<DefinitionControle, nb_controles>& table_controles();
const DefinitionControle& definition(Controle c);

// Sector highlight picture of slot 1..7 (Picture1 .. Picture7).
Controle image_secteur(int slot);

struct DefinitionMinuterie {
    Minuterie id;
    const char* nom;
    int intervalle_ms;
    bool actif; // at start
};
const std::array<DefinitionMinuterie, nb_minuteries>& table_minuteries();

// Design constant: twips per pixel of the design screen.
inline constexpr int twips_par_pixel_design = 15;

} // namespace dalmor
