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
    while (r.size() > 1 && (r.back() == '/' || r.back() == '\\') && !(r.size() == 3 && r[1] == ':'))
        r.pop_back();
    return r;
}

bool executable(const std::string& natif)
{
#ifdef _WIN32
    std::string extension = texte_du_chemin(chemin_fs(natif).extension());
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return extension == ".exe" || extension == ".com" || extension == ".bat" || extension == ".cmd";
#else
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
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
#endif
}

Ouverture choisir_ouverture(std::string_view cible)
{
    std::string texte(cible.substr(0, cible.find('\0')));
    if (rogner(texte).empty())
        return {};
    if (est_url(texte))
        return {Ouverture::Url, texte};

    const std::string natif = chemin_natif(texte);
    std::error_code erreur;
    const fs::file_status etat = fs::status(chemin_fs(natif), erreur);
    if (!fs::exists(etat)) {
        if (egal_sans_casse(std::string_view(texte).substr(0, 4), "www."))
            return {Ouverture::Url, "http://" + texte};
        return {};
    }
    const std::string absolu = absolu_propre(natif);
    if (fs::is_regular_file(etat) && executable(natif))
        return {Ouverture::Executable, absolu};
    return {Ouverture::Bureau, absolu};
}

std::string dossier_de_travail(std::string_view dossier)
{
#ifdef _WIN32
    const bool ailleurs = false; // a drive path names a folder here
#else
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
        plateforme.ouvrir(std::string(cible.substr(0, cible.find('\0'))), dossier_personnel());
    } catch (...) {
    }
}

} // namespace dalmor
