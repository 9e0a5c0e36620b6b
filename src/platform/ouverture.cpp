#include "platform/ouverture.h"

#include "formats/chemins.h"
#include "formats/texte.h"
#include "platform/plateforme.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace dalmor {

namespace {
// True for a drive path such as "c:" or "c:\x": a letter, a colon, then the end or a separator.
[[maybe_unused]] bool chemin_windows(std::string_view chemin)
{
    const auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return chemin.size() >= 2 && chemin[1] == ':' && lettre(chemin[0])
           && (chemin.size() == 2 || chemin[2] == '\\' || chemin[2] == '/');
}

// The absolute, lexically clean path.
std::string absolu_propre(const std::string& natif)
{
    std::error_code erreur;
    std::string r = texte_du_chemin(fs::absolute(chemin_fs(natif), erreur).lexically_normal());
    // Drops trailing separators but keeps a bare root, so "/home/a/" becomes "/home/a" while "/"
    // and "C:\" stay whole.
    while (r.size() > 1 && (r.back() == '/' || r.back() == '\\') && !(r.size() == 3 && r[1] == ':'))
        r.pop_back();
    return r;
}

std::string minuscules(std::string texte)
{
    // Lowers ASCII letters only; UTF-8 bytes of other characters are at least 0x80 and pass
    // unchanged.
    for (char& c : texte)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return texte;
}

bool executable(const std::string& natif)
{
#ifdef _WIN32
    const std::string extension = minuscules(texte_du_chemin(chemin_fs(natif).extension()));
    return extension == ".exe" || extension == ".com" || extension == ".bat" || extension == ".cmd";
#else
    // Off Windows, the execute permission for this process decides, whatever the extension.
    return ::access(natif.c_str(), X_OK) == 0;
#endif
}
} // namespace

std::string dossier_personnel()
{
#ifdef _WIN32
    if (const wchar_t* profil = ::_wgetenv(L"USERPROFILE"); profil && *profil)
        return texte_du_chemin(fs::path(profil));
    return "C:\\";
#else
    if (const char* home = std::getenv("HOME"); home && *home)
        return absolu_propre(home);
    // Used when HOME is unset or empty: the account's entry in the user database.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
#endif
}

std::string dossier_lancement()
{
#ifdef _WIN32
    wchar_t systeme[MAX_PATH];
    const UINT n = ::GetSystemWindowsDirectoryW(systeme, MAX_PATH);
    // Keeps only the drive of the system folder, so "C:\Windows" gives "C:\"; n must fit the
    // buffer.
    if (n >= 2 && n < MAX_PATH && systeme[1] == L':')
        return texte_du_chemin(fs::path(std::wstring(systeme, 2) + L"\\"));
    return "C:\\";
#else
    return dossier_personnel();
#endif
}

std::string voisin_linux(std::string_view natif)
{
    const fs::path chemin = chemin_fs(natif);
    const std::string extension = minuscules(texte_du_chemin(chemin.extension()));
    if (extension != ".exe" && extension != ".com" && extension != ".bat")
        return {};
    const fs::path nom = chemin.stem();
    if (nom.empty())
        return {};
    // The bare name is tried before name + ".sh", so "setup" wins over "setup.sh" when both run.
    for (const fs::path& voisin : {nom, fs::path(nom).concat(".sh")}) {
        // Found with the letter case it has on the disc.
        const std::string candidat = chemin_natif(texte_du_chemin(chemin.parent_path() / voisin));
        std::error_code erreur;
        if (!fs::is_regular_file(chemin_fs(candidat), erreur))
            continue;
#ifndef _WIN32
        if (::access(candidat.c_str(), X_OK) != 0)
            continue;
#endif
        return candidat;
    }
    return {};
}

Ouverture choisir_ouverture(std::string_view cible)
{
    std::string texte(cible.substr(0, cible.find('\0')));
    if (rogner(texte).empty())
        return {};
    if (est_url(texte))
        return {Ouverture::Url, texte};

    const std::string natif = chemin_natif(texte);
#ifndef _WIN32
    // A program written for Windows runs here as its Linux neighbour, if the
    // disc carries one, whether or not the Windows file itself is there.
    if (const std::string voisin = voisin_linux(natif); !voisin.empty())
        return {Ouverture::Executable, absolu_propre(voisin)};
#endif
    std::error_code erreur;
    const fs::file_status etat = fs::status(chemin_fs(natif), erreur);
    if (!fs::exists(etat)) {
        if (egal_sans_casse(std::string_view(texte).substr(0, 4), "www."))
            return {Ouverture::Url, "http://" + texte};
        return {};
    }
    const std::string absolu = absolu_propre(natif);
    // Folders and files that cannot run both go to the desktop's default handler.
    if (fs::is_regular_file(etat) && executable(natif))
        return {Ouverture::Executable, absolu};
    return {Ouverture::Bureau, absolu};
}

std::string dossier_de_travail(std::string_view dossier)
{
#ifdef _WIN32
    const bool ailleurs = false; // a drive path names a folder here
#else
    // Off Windows a drive path names no folder here, so it falls back to the home folder.
    const bool ailleurs = chemin_windows(dossier);
#endif
    if (!dossier.empty() && !ailleurs) {
        const std::string natif = chemin_natif(dossier);
        std::error_code erreur;
        if (fs::is_directory(chemin_fs(natif), erreur))
            return absolu_propre(natif);
    }
    return dossier_personnel();
}

void lancer_fichier(Plateforme& plateforme, std::string_view cible)
{
    try {
        // Any exception from the platform is dropped, so a failed launch never ends the caller.
        plateforme.ouvrir(std::string(cible.substr(0, cible.find('\0'))), dossier_lancement());
    } catch (...) {
    }
}

} // namespace dalmor
