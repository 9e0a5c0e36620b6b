#include "formats/onde.h"

#include "formats/fichiers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dalmor {

namespace {

// Little-endian, whatever the machine.
std::uint32_t mot32(std::string_view octets, std::size_t i)
{
    const auto o = [&](std::size_t k) { return std::uint32_t(static_cast<unsigned char>(octets[i + k])); };
    return o(0) | o(1) << 8 | o(2) << 16 | o(3) << 24;
}

} // namespace

std::optional<int> duree_onde(std::string_view debut, std::int64_t taille)
{
    if (debut.size() < 12 || !debut.starts_with("RIFF") || debut.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t octets_par_seconde = 0;
    // Chunks: a four-letter id, a 32-bit size, the contents padded to even.
    std::int64_t i = 12;
    const auto n = static_cast<std::int64_t>(debut.size());
    while (i + 8 <= n) {
        const std::string_view id = debut.substr(static_cast<std::size_t>(i), 4);
        const std::uint32_t longueur = mot32(debut, static_cast<std::size_t>(i + 4));
        // A chunk running past the end of the file: cut short, or lying.
        if (i + 8 + std::int64_t(longueur) > taille)
            return std::nullopt;
        if (id == "fmt ") {
            if (longueur < 16 || i + 8 + 16 > n)
                return std::nullopt;
            octets_par_seconde = mot32(debut, static_cast<std::size_t>(i + 8 + 8));
        } else if (id == "data") {
            if (octets_par_seconde == 0)
                return std::nullopt;
            const std::int64_t ms = (std::int64_t(longueur) * 1000 + octets_par_seconde - 1) / octets_par_seconde;
            return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
        }
        i += 8 + static_cast<std::int64_t>(longueur) + (longueur & 1);
        if (i < 0)
            return std::nullopt;
    }
    return std::nullopt;
}

bool onde_jouable(std::string_view natif)
{
    const std::int64_t taille = taille_fichier(natif);
    if (taille > taille_onde_max)
        return false;
    const std::optional<std::string> debut = lire_fichier(natif, entete_onde_max);
    return debut && duree_onde(*debut, taille).has_value();
}

} // namespace dalmor
