#include "formats/chemins.h"

#include "formats/texte.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace dalmor {

fs::path chemin_fs(std::string_view chemin)
{
#ifdef _WIN32
    return fs::path(std::u8string(chemin.begin(), chemin.end()));
#else
    return fs::path(std::string(chemin));
#endif
}

std::string texte_du_chemin(const fs::path& chemin)
{
#ifdef _WIN32
    const std::u8string u8 = chemin.u8string();
    return std::string(u8.begin(), u8.end());
#else
    return chemin.string();
#endif
}

namespace {

#ifndef _WIN32
// The case-blind walk below, where file names see letter case (Windows'
// own lookup already ignores it).

// The entry of `dossier` whose name matches `nom` without regard to case:
// the exact name when there are several, else the first in code-unit
// order, so the choice never depends on the order the disc lists them in.
std::string entree_sans_casse(std::string_view dossier, std::string_view nom)
{
    std::error_code erreur;
    fs::directory_iterator it(chemin_fs(dossier.empty() ? std::string_view(".") : dossier), erreur);
    std::vector<std::string> egaux;
    for (; !erreur && it != fs::directory_iterator(); it.increment(erreur)) {
        std::string n = texte_du_chemin(it->path().filename());
        if (n == nom)
            return n;
        if (egal_sans_casse(n, nom))
            egaux.push_back(std::move(n));
    }
    if (egaux.empty())
        return {};
    return *std::min_element(egaux.cbegin(), egaux.cend());
}

bool existe(const std::string& chemin)
{
    std::error_code erreur;
    return fs::exists(fs::symlink_status(chemin_fs(chemin), erreur));
}

std::vector<std::string> decouper(const std::string& texte, char separateur)
{
    std::vector<std::string> parties;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find(separateur, debut);
        parties.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos)
            return parties;
        debut = fin + 1;
    }
}
#endif

// Lexically clean: no ".", no "..", no doubled or final separator.
std::string propre(std::string_view chemin)
{
    std::string r = texte_du_chemin(chemin_fs(chemin).lexically_normal());
    while (r.size() > 1 && (r.back() == '/' || r.back() == '\\')
           && !(r.size() == 3 && r[1] == ':'))
        r.pop_back();
    return r;
}

} // namespace

std::string chemin_natif(std::string_view chemin)
{
    std::string natif(chemin);
#ifdef _WIN32
    // The CD's own system: its separator, and file names that already match
    // without regard to case.
    std::replace(natif.begin(), natif.end(), '/', '\\');
    return natif;
#else
    std::replace(natif.begin(), natif.end(), '\\', '/');
    // The Qt front-end reads a path that starts with ':' as one of its
    // embedded resources; a path from the CD always names the file system.
    if (!natif.empty() && natif.front() == ':')
        natif.insert(0, "./");
    if (natif.empty() || existe(natif))
        return natif;

    // Walk the components; `fait` is the path resolved so far, always ending
    // with '/' (or empty for a relative path at its start).
    const std::vector<std::string> parties = decouper(natif, '/');
    std::string fait;
    for (std::size_t i = 0; i < parties.size(); ++i) {
        const std::string& partie = parties[i];
        const bool derniere = i + 1 == parties.size();
        const char* separateur = derniere ? "" : "/";
        if (partie.empty() || partie == "." || partie == ".." || existe(fait + partie)) {
            fait += partie + separateur;
            continue;
        }
        const std::string trouve = entree_sans_casse(fait, partie);
        if (trouve.empty()) {
            // missing: the rest of the path is left as it was written
            for (std::size_t j = i; j < parties.size(); ++j)
                fait += parties[j] + (j + 1 == parties.size() ? "" : "/");
            break;
        }
        fait += trouve + separateur;
    }
    return fait;
#endif
}

#ifdef _WIN32

std::string chemin_fidele(const std::string& dossier) { return dossier; }

std::string dossier_de_l_executable()
{
    std::wstring chemin(32768, L'\0');
    const DWORD n = ::GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
    if (n == 0 || n >= chemin.size())
        return texte_du_chemin(fs::current_path());
    chemin.resize(n);
    return texte_du_chemin(fs::path(chemin).parent_path());
}

std::string point_de_montage(std::string_view dossier)
{
    std::error_code erreur;
    fs::path absolu = fs::absolute(chemin_fs(chemin_natif(dossier)), erreur);
    // The drive's root, such as "D:\" (or a share's, \\server\share\).
    const std::string racine = texte_du_chemin(absolu.root_name());
    return racine.empty() ? std::string("\\") : racine + '\\';
}

std::string racine_media(std::string_view dossier_programme)
{
    std::string dossier = propre(dossier_programme);
    const fs::path p = chemin_fs(dossier);
    // The root of a drive keeps its separator.
    if (p.has_root_name() && (p.relative_path().empty()))
        return texte_du_chemin(p.root_name()) + '\\';
    return dossier;
}

#else

std::string chemin_fidele(const std::string& dossier)
{
    if (utf8_valide(dossier) && dossier.find('\\') == std::string::npos)
        return dossier;
    // One descriptor per folder, kept until the process ends.
    static std::mutex verrou;
    static std::map<std::string, int> ouverts;
    const std::lock_guard garde(verrou);
    auto it = ouverts.find(dossier);
    if (it == ouverts.end()) {
        const int fd = ::open(dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return dossier;
        it = ouverts.emplace(dossier, fd).first;
    }
    return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(it->second);
}

std::string dossier_de_l_executable()
{
    std::string chemin(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", chemin.data(), chemin.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= chemin.size()) {
        std::error_code erreur;
        return fs::current_path(erreur).string();
    }
    chemin.resize(static_cast<std::size_t>(n));
    const std::size_t barre = chemin.rfind('/');
    return chemin_fidele(barre == 0 || barre == std::string::npos ? std::string("/") : chemin.substr(0, barre));
}

std::string point_de_montage(std::string_view dossier)
{
    // A folder that does not exist belongs to the file system of its
    // nearest existing parent.
    std::error_code erreur;
    std::string existant = propre(texte_du_chemin(fs::absolute(chemin_fs(chemin_natif(dossier)), erreur)));
    char vrai[PATH_MAX];
    while (!::realpath(existant.c_str(), vrai)) {
        if (existant == "/" || existant.empty())
            return "/";
        const std::size_t barre = existant.rfind('/');
        existant = barre == 0 || barre == std::string::npos ? std::string("/") : existant.substr(0, barre);
    }
    // Up from the real path, byte by byte, while the parent lies on the same
    // device.
    std::string chemin(vrai);
    struct stat ici {};
    if (::stat(chemin.c_str(), &ici) != 0)
        return "/";
    while (chemin != "/") {
        const std::size_t barre = chemin.rfind('/');
        const std::string parent = barre == 0 || barre == std::string::npos ? std::string("/") : chemin.substr(0, barre);
        struct stat au_dessus {};
        if (::stat(parent.c_str(), &au_dessus) != 0 || au_dessus.st_dev != ici.st_dev)
            break;
        chemin = parent;
    }
    std::string montage = chemin_fidele(chemin);
    if (montage.empty() || montage.back() != '/')
        montage += '/';
    return montage;
}

std::string racine_media(std::string_view dossier_programme)
{
    const std::string dossier = propre(dossier_programme);
    // A mount point lies on another device than its parent, or is the root.
    struct stat ici {}, parent {};
    if (::stat(dossier.c_str(), &ici) == 0 && ::stat((dossier + "/..").c_str(), &parent) == 0
        && (ici.st_dev != parent.st_dev || ici.st_ino == parent.st_ino))
        return dossier.ends_with('/') ? dossier : dossier + '/';
    return dossier;
}

#endif

bool est_url(std::string_view cible)
{
    // A scheme of two characters or more, so that a drive letter (c:\...)
    // stays a path.
    const auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    if (cible.empty() || !lettre(cible[0]))
        return false;
    std::size_t i = 1;
    while (i < cible.size() && (lettre(cible[i]) || chiffre(cible[i]) || cible[i] == '+' || cible[i] == '.' || cible[i] == '-'))
        ++i;
    return i >= 2 && i < cible.size() && cible[i] == ':';
}

} // namespace dalmor
