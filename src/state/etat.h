#pragma once
// The shared interface state: values read and written by several subsystems,
// all zero or empty when the program starts.

#include <string>
#include <array>
#include <cstdint>
#include <optional>

namespace dalmor {

// mode_aide while help mode is on (any other value: off).
inline constexpr int16_t aide_active = 1;
// secteur_touche when no sector is under the pointer.
inline constexpr int16_t aucun_secteur = 8;

// Pointer shapes of the window surface.
enum class Pointeur : int {
    defaut = 0,
    icone = 4,   // after help mode
    attente = 11,
    aide = 14,   // arrow with a question mark, in help mode
};

struct Etat {
    int16_t mode_aide = 0;       // aide_active while help mode is on
    int16_t secteur_touche = 0;  // 1..7, or aucun_secteur (start-up sets it)
    std::string chemin_ini;
    std::optional<int16_t> categorie_en_cours; // empty until the first choice
    std::string chemin_txt;
    int16_t index_fiche = 0;
    int16_t type_action = 0;     // 0 none yet, 1 run, 2 download, 3 open, 4 install
    std::string chemin_brut;
    std::string chemin_relatif;
    std::string chemin_lancement;
    // The name of the record the centre button acts on, as the list shows it:
    // it stays while help mode writes its own texts over the panel.
    std::string nom_fiche;
    std::array<std::string, 21> liste_pub; // slots 1..20; slot 0 unused
    int16_t nb_pub = 0;
    int16_t index_pub = 0;
    std::string fichier_pub;
    float largeur_ecran = 0;
    int16_t hauteur_ecran = 0;
    // The exit steps have run: the interface is on its way out.
    bool sortie_lancee = false;
};

inline bool en_aide(const Etat& etat) { return etat.mode_aide == aide_active; }

} // namespace dalmor
