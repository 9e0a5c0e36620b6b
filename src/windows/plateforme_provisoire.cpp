// TEMPORARY: a minimal platform until PlateformeWindows is merged; deleted then.
#include "windows/plateforme_provisoire.h"

#include "formats/chemins.h"
#include "windows/texte_windows.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

namespace dalmor::windows {

// Both paths start from the executable's folder: the program folder is the media root found from
// it, and the drive is its mount point.
std::string PlateformeProvisoire::dossier_programme() const { return racine_media(dossier_de_l_executable()); }
std::string PlateformeProvisoire::racine_lecteur() const { return point_de_montage(dossier_de_l_executable()); }
void PlateformeProvisoire::jouer_son(const std::string& chemin)
{
    // Plays asynchronously, and no default system sound is played when the file is missing.
    PlaySoundW(large(chemin_natif(chemin)).c_str(), nullptr, SND_ASYNC | SND_NODEFAULT | SND_FILENAME);
}
void PlateformeProvisoire::ouvrir(const std::string& cible, const std::string& dossier)
{
    ShellExecuteW(nullptr, L"open", large(cible).c_str(), nullptr, large(dossier).c_str(), SW_SHOWNORMAL);
}
Reponse PlateformeProvisoire::message(const std::string& texte, const std::string& titre, Icone, Boutons boutons)
{
    // An empty title becomes "Dalmor". The icon argument is ignored, and only yes/no or OK buttons
    // are offered.
    const int r = MessageBoxW(nullptr, large(texte).c_str(), large(titre.empty() ? "Dalmor" : titre).c_str(),
                              boutons == Boutons::OuiNon ? MB_YESNO : MB_OK);
    // Any result other than yes or no, such as an OK box, maps to Ok.
    return r == IDYES ? Reponse::Oui : r == IDNO ? Reponse::Non : Reponse::Ok;
}
bool PlateformeProvisoire::instance_precedente()
{
    // The mutex handle is never closed, so it lasts as long as the process and a second instance
    // finds the name already taken.
    CreateMutexW(nullptr, FALSE, L"Local\\dalmor-provisoire");
    return GetLastError() == ERROR_ALREADY_EXISTS;
}
TailleReelle PlateformeProvisoire::ecran_twips() const
{
    // Fixed at 15 twips per pixel, so a 1920-pixel-wide screen gives 28800 twips.
    return {GetSystemMetrics(SM_CXSCREEN) * 15.0, GetSystemMetrics(SM_CYSCREEN) * 15.0};
}
void PlateformeProvisoire::terminer_processus() { ExitProcess(0); }

} // namespace dalmor::windows
