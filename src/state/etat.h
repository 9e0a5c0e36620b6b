#pragma once
// The shared interface state: values read and written by several subsystems,
// all zero or empty when the program starts.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dalmor {

struct Etat {
    int16_t mode_aide = 0;       // 1 while help mode is on
    int16_t secteur_touche = 0;  // 1..7, or 8 for none (start-up sets 8)
    QString chemin_ini;
    std::optional<int16_t> categorie_en_cours; // empty until the first choice
    QString chemin_txt;
    int16_t index_fiche = 0;
    int16_t type_action = 0;     // 0 none yet, 1 run, 2 download, 3 open, 4 install
    QString chemin_brut;
    QString chemin_relatif;
    QString chemin_lancement;
    std::array<QString, 21> liste_pub; // slots 1..20; slot 0 unused
    int16_t nb_pub = 0;
    int16_t index_pub = 0;
    QString fichier_pub;
    float largeur_ecran = 0;
    int16_t hauteur_ecran = 0;
};

} // namespace dalmor
