// libFuzzer target: the profile reader. The input is the bytes of an
// interface.ini; the interface's own lookups run on it, then one whose section
// and key come from the input itself.

#include "commun.h"

#include "formats/arbre_media.h"
#include "formats/profil.h"
#include "formats/texte.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace dalmor;

namespace {

struct Lecture {
    std::string_view section;
    std::string_view cle;
    std::string_view defaut;
    int tampon;
};

// The lookups the interface makes (UTF-8 here; the reader compares text).
namespace m = arbre_media;
constexpr Lecture lectures[] = {
    {m::section_numero, m::cle_numero, "", tampon_profil},
    {m::section_duree, m::cle_duree, "", tampon_profil},
    {m::section_auteurs, m::cle_credit, "", 0},
    {m::section_urls, "1", m::defaut_url, tampon_profil},
    {m::section_urls, "20", m::defaut_url, tampon_profil},
};

// What every read must give, whatever the file holds.
void verifier(const std::string& section, const std::string& cle, const std::string& defaut,
              const std::string& chemin, int tampon)
{
    const std::string entier = lire_profil(section, cle, defaut, chemin, 0);
    const std::string coupe = lire_profil(section, cle, defaut, chemin, tampon);
    DALMOR_FUZZ_VERIFIER(entier.find('\0') == std::string::npos || defaut.find('\0') != std::string::npos);
    if (tampon <= 0) {
        DALMOR_FUZZ_VERIFIER(coupe == entier);
        return;
    }
    // The cut value is the whole one's start, at most tampon - 1 UTF-16
    // units, never a character cut in two.
    const std::size_t n = static_cast<std::size_t>(tampon - 1);
    DALMOR_FUZZ_VERIFIER(unites_utf16(coupe) <= n);
    DALMOR_FUZZ_VERIFIER(entier.starts_with(coupe));
    DALMOR_FUZZ_VERIFIER(coupe == premieres_unites_utf16(entier, n));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const char* octets = reinterpret_cast<const char*>(donnees);
    static const std::string chemin = fuzz::dossier_temporaire() + "/interface.ini";
    // The same file through a backslash path in another letter case.
    static const std::string chemin_cd = fuzz::dossier_temporaire() + "\\INTERFACE.Ini";
    fuzz::ecrire(chemin, octets, taille);

    for (const Lecture& l : lectures)
        verifier(std::string(l.section), std::string(l.cle), std::string(l.defaut), chemin, l.tampon);
    const std::string numero = lire_profil(m::section_numero, m::cle_numero, "", chemin);
    DALMOR_FUZZ_VERIFIER(lire_profil("numéro EN COURS", "NUMERO", "", chemin_cd) == numero);

    // A section and a key from the first bytes: byte 0 gives their lengths,
    // then come their Windows-1252 bytes and a buffer size.
    if (taille >= 1) {
        const size_t ls = donnees[0] & 0x0F, lc = donnees[0] >> 4;
        if (1 + ls + lc < taille) {
            const std::string section = depuis_cp1252(std::string_view(octets + 1, ls));
            const std::string cle = depuis_cp1252(std::string_view(octets + 1 + ls, lc));
            const int tampon = donnees[1 + ls + lc] % 64;
            verifier(section, cle, "fault", chemin, tampon);
        }
    }
    return 0;
}
