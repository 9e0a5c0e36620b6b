/*
 * Wraps std::filesystem and ifstream so that a file is opened only after est_fichier finds a
 * regular file. est_fichier gates both lire_fichier and fichier_existe, and taille_fichier sizes
 * lire_fichier's buffer. Failures come back as false, 0 or nothing.
 */
#include "formats/fichiers.h"

#include "formats/chemins.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace dalmor {

bool est_fichier(std::string_view natif)
{
    std::error_code erreur;
    // The error_code overload reports failure through erreur instead of throwing, and a failure
    // reads as not a file.
    return !natif.empty() && fs::is_regular_file(chemin_fs(natif), erreur);
}

std::int64_t taille_fichier(std::string_view natif)
{
    std::error_code erreur;
    const auto taille = fs::file_size(chemin_fs(natif), erreur);
    return erreur ? 0 : static_cast<std::int64_t>(taille);
}

std::optional<std::string> lire_fichier(std::string_view natif, std::int64_t max)
{
    if (!est_fichier(natif))
        return std::nullopt;
    std::ifstream fichier(chemin_fs(natif), std::ios::binary);
    if (!fichier)
        return std::nullopt;
    // Asking for the cap itself would reserve it on every read.
    const std::int64_t voulu = std::clamp(taille_fichier(natif), std::int64_t(0), std::max<std::int64_t>(max, 0));
    std::string octets(static_cast<std::size_t>(voulu), '\0');
    fichier.read(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (fichier.bad())
        return std::nullopt;
    // A short read sets failbit, not badbit, so the bytes actually read are kept and gcount trims
    // the buffer to them.
    octets.resize(static_cast<std::size_t>(fichier.gcount()));
    return octets;
}

bool fichier_existe(std::string_view chemin)
{
    try {
        // An empty path or one holding a NUL gives false before any conversion.
        if (chemin.empty() || chemin.find('\0') != std::string_view::npos)
            return false;
        const std::string natif = chemin_natif(chemin);
        // Only a plain file: opening a pipe would block.
        if (!est_fichier(natif))
            return false;
        std::ifstream fichier(chemin_fs(natif), std::ios::binary);
        return fichier.is_open();
    } catch (...) {
        return false;
    }
}

} // namespace dalmor
