#pragma once
// How a target is opened with its default action: decided here, without any
// widget, so that the choice can be tested apart from the desktop.

#include <string>
#include <string_view>

namespace dalmor {
class Plateforme;
}

namespace dalmor {

struct Ouverture {
    enum Genre {
        Rien,       // empty or missing target: nothing happens, nothing is shown
        Url,        // handed to the desktop's handler of its scheme
        Executable, // started directly as a detached process, no arguments
        Bureau      // any other file or folder: the desktop's default handler
    } genre = Rien;
    // The URL, or the absolute native path of the file or folder. Never a
    // command line: it names exactly one thing.
    std::string cible;
};

// The target ends at its first NUL character; backslash paths are allowed.
// A missing path starting with "www." is taken as a web address, as the
// desktop shell of the CD's authors does.
Ouverture choisir_ouverture(std::string_view cible);

// The working folder for a started program: the folder itself when it exists
// here, else the user's home folder (a Windows drive path such as "c:\" has
// no meaning on this platform, and home is off the CD, which stays ejectable).
std::string dossier_de_travail(std::string_view dossier);

// Opens a target through the desktop, working folder "c:\" (see
// dossier_lancement). The target ends at its first NUL; a failure is swallowed.
void lancer_fichier(Plateforme& plateforme, std::string_view cible);

// The user's home folder.
std::string dossier_personnel();

// The working folder of every launch ("c:\" on the CD's own system): the
// root of the drive Windows runs from there, the user's home folder here.
std::string dossier_lancement();

// A record written for Windows names "name.exe" (or ".com", ".bat"), which a
// Linux desktop cannot run. When the folder also holds a Linux program of the
// same name without extension, or "name.sh", that program is what Linux runs
// (the first of the two found; names compare without regard to case). Gives
// its native path, or nothing when the target is no such name or has no such
// neighbour. Windows never uses it: it runs what the record names.
std::string voisin_linux(std::string_view natif);

} // namespace dalmor
