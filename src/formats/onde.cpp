/*
 * Reads a RIFF WAVE header from a buffer of a file's first bytes. It walks the chunks up to the
 * data chunk and records the format fields and the first fault found in one Onde. examiner_onde
 * fetches at most entete_onde_max bytes through lire_fichier and adds the size limit on top of
 * lire_onde's verdict. duree_onde and onde_jouable only pass on those results.
 */
#include "formats/onde.h"

#include "formats/fichiers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dalmor {

namespace {

// Little-endian, whatever the machine.
std::uint32_t mot32(std::string_view octets, std::int64_t i)
{
    // No bounds check here: lire_onde calls these only after checking i + 8 <= n or corps + 16 <=
    // n.
    const auto o = [&](std::int64_t k) {
        return std::uint32_t(static_cast<unsigned char>(octets[static_cast<std::size_t>(i + k)]));
    };
    return o(0) | o(1) << 8 | o(2) << 16 | o(3) << 24;
}
int mot16(std::string_view octets, std::int64_t i)
{
    const auto o = [&](std::int64_t k) { return int(static_cast<unsigned char>(octets[static_cast<std::size_t>(i + k)])); };
    return o(0) | o(1) << 8;
}

} // namespace

std::optional<int> Onde::duree_ms() const
{
    if (!jouable())
        return std::nullopt;
    // Integer division rounded up; jouable() guarantees a nonzero rate. Example: 44100 bytes at
    // 88200 bytes a second give (44100000 + 88199) / 88200 = 500 ms, and 44101 bytes give 501 ms.
    const std::int64_t ms = (donnees * 1000 + octets_par_seconde - 1) / octets_par_seconde;
    return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

Onde lire_onde(std::string_view debut, std::int64_t taille)
{
    Onde onde;
    onde.taille = taille;
    // The twelve bytes hold "RIFF", an overall size that is not checked here, and "WAVE".
    if (debut.size() < 12 || !debut.starts_with("RIFF") || debut.substr(8, 4) != "WAVE") {
        onde.defaut = DefautOnde::pas_riff;
        return onde;
    }
    onde.riff = true;
    bool format_lu = false;
    // Chunks: a four-letter id, a 32-bit size, the contents padded to even.
    std::int64_t i = 12;
    const auto n = static_cast<std::int64_t>(debut.size());
    // The walk needs a full eight-byte chunk header; running out of buffer first ends in
    // donnees_absentes.
    while (i + 8 <= n) {
        const std::string_view id = debut.substr(static_cast<std::size_t>(i), 4);
        const std::uint32_t longueur = mot32(debut, i + 4);
        const std::int64_t corps = i + 8;
        // The format is read first, so that a file cut short still says what it holds.
        const bool format_entier = id == "fmt " && longueur >= 16 && corps + 16 <= n;
        if (format_entier) {
            onde.format = mot16(debut, corps);
            onde.canaux = mot16(debut, corps + 2);
            onde.frequence = mot32(debut, corps + 4);
            onde.octets_par_seconde = mot32(debut, corps + 8);
            onde.bits = mot16(debut, corps + 14);
            format_lu = true;
        }
        // A chunk running past the end of the file: cut short, or lying.
        if (corps + std::int64_t(longueur) > taille) {
            onde.defaut = DefautOnde::coupee;
            onde.bloc_coupe = std::string(id);
            onde.octets_manquants = corps + std::int64_t(longueur) - taille;
            return onde;
        }
        // A format chunk under 16 bytes, or whose 16 bytes lie past the buffer, is a fault at
        // once; a cut chunk is reported first.
        if (id == "fmt " && !format_entier) {
            onde.defaut = DefautOnde::format_absent;
            return onde;
        }
        if (id == "data") {
            onde.donnees = longueur;
            // The data length is recorded whatever the verdict; a data chunk before any whole
            // format chunk gives format_absent.
            onde.defaut = !format_lu                        ? DefautOnde::format_absent
                          : onde.octets_par_seconde == 0 ? DefautOnde::debit_nul
                                                         : DefautOnde::aucun;
            return onde;
        }
        // Odd sizes are padded: a 5-byte chunk at 12 moves i to 12 + 8 + 5 + 1 = 26.
        i = corps + static_cast<std::int64_t>(longueur) + (longueur & 1);
    }
    onde.defaut = DefautOnde::donnees_absentes;
    return onde;
}

Onde examiner_onde(std::string_view natif)
{
    const std::int64_t taille = taille_fichier(natif);
    const std::optional<std::string> debut = lire_fichier(natif, entete_onde_max);
    // An unreadable file keeps the default fault illisible but still carries its size.
    if (!debut) {
        Onde illisible;
        illisible.taille = taille;
        return illisible;
    }
    // Only the header is read: a file beyond the cap still says what it holds.
    Onde onde = lire_onde(*debut, taille);
    // trop_grande replaces whatever lire_onde found, while the format fields it read stay filled.
    if (taille > taille_onde_max)
        onde.defaut = DefautOnde::trop_grande;
    return onde;
}

std::optional<int> duree_onde(std::string_view debut, std::int64_t taille)
{
    return lire_onde(debut, taille).duree_ms();
}

bool onde_jouable(std::string_view natif)
{
    return examiner_onde(natif).jouable();
}

} // namespace dalmor
