#pragma once
// On which systems a record's target opens: the Linux interface runs what
// choisir_ouverture chooses (a Windows program's Linux neighbour included),
// the Windows one hands the very file named to its shell.

#include <QString>

#include <string_view>

namespace dalmor::atelier {

struct SystemesCible {
    bool existe = false;  // something is opened on at least one system
    bool sous_linux = false;
    bool sous_windows = false;
    bool faux_exe = false; // named ".exe" but not a Windows program (a script?)
    QString voisin;        // the Linux neighbour run in its place, native path
};

// `cible` is the launch target as the interface builds it (chemin_lancement).
SystemesCible systemes_cible(std::string_view cible);

// "Linux et Windows", "Linux seulement", "Windows seulement", or empty.
QString nom_systemes(const SystemesCible& s);

// Whether the file starts as a Windows program does ("MZ").
bool est_programme_windows(const QString& natif);

} // namespace dalmor::atelier
