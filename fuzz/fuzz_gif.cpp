// libFuzzer target: the banner bounds. The input is the bytes of a banner
// file: the examination decides before any decoder sees them, and what it
// gives the decoders is itself a GIF the bounds take unchanged.

#include "commun.h"

#include "formats/bornes.h"

#include <cstdint>
#include <string_view>

using namespace dalmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const bornes::Examen e = bornes::examiner_gif(octets);
    const bool refusee = e.refus != bornes::Refus::aucun;
    DALMOR_FUZZ_VERIFIER(refusee == e.octets.empty());
    DALMOR_FUZZ_VERIFIER(refusee == !bornes::texte_refus(e).empty());
    DALMOR_FUZZ_VERIFIER(e.images <= bornes::images_banniere_max + 1);
    if (refusee)
        return 0;
    DALMOR_FUZZ_VERIFIER(e.images >= 1);
    DALMOR_FUZZ_VERIFIER(static_cast<std::int64_t>(e.largeur) * e.hauteur <= bornes::pixels_banniere_max);
    DALMOR_FUZZ_VERIFIER(e.pixels_par_seconde <= bornes::pixels_par_seconde_max);
    DALMOR_FUZZ_VERIFIER(e.duree_ms >= static_cast<std::int64_t>(e.images) * bornes::delai_court_max_ms);
    // The header and screen as written; a trailer after the last frame.
    DALMOR_FUZZ_VERIFIER(e.octets.compare(0, 13, octets.substr(0, 13)) == 0);
    DALMOR_FUZZ_VERIFIER(e.octets.back() == '\x3B');
    // A control block was added to a frame at most: 8 bytes each, and the trailer.
    DALMOR_FUZZ_VERIFIER(e.octets.size() <= taille + 8 * static_cast<std::size_t>(e.images) + 1);
    // What the decoders get passes the bounds as it is.
    const bornes::Examen encore = bornes::examiner_gif(e.octets);
    DALMOR_FUZZ_VERIFIER(encore.refus == bornes::Refus::aucun && encore.octets == e.octets);
    DALMOR_FUZZ_VERIFIER(encore.images == e.images && encore.largeur == e.largeur && encore.hauteur == e.hauteur
                         && encore.duree_ms == e.duree_ms);
    return 0;
}
