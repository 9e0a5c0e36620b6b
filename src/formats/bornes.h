#pragma once
// What a file of the disc may cost the interface, decided once for both
// windows and for the makers' checker: a banner is examined before any
// decoder sees it, and a catalogue item or entry list is cut when read. A
// careless or hostile disc must not take a core, gigabytes or the quit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalmor::bornes {

// --- Banners ---------------------------------------------------------------

// A banner file larger than this is refused unread: a strip's animation
// weighs a few dozen kilobytes.
inline constexpr std::int64_t taille_banniere_max = 2 * 1024 * 1024;
// The largest picture a banner may draw into (its logical screen, or a
// frame reaching further): the strip is under 500 x 60 pixels, and every
// frame is composed at this size.
inline constexpr std::int64_t pixels_banniere_max = 1024 * 1024;
inline constexpr int cote_banniere_max = 2048;
inline constexpr int images_banniere_max = 1000;
// Pixels composed per second over one loop of the animation.
inline constexpr std::int64_t pixels_par_seconde_max = 4'000'000;
// A frame delay of 0 or 10 ms plays as browsers play it.
inline constexpr int delai_court_max_ms = 10;
inline constexpr int delai_court_joue_ms = 100;

// The delay a frame is played for, from the one its file gives.
constexpr int delai_joue_ms(int delai_ms) { return delai_ms <= delai_court_max_ms ? delai_court_joue_ms : delai_ms; }

enum class Refus {
    aucun,
    illisible,       // no plain file, or it cannot be read
    trop_lourd,      // over taille_banniere_max
    pas_un_gif,      // no "GIF87a" or "GIF89a" signature
    sans_image,      // no whole frame with a colour table
    trop_grande,     // the picture is over its size bounds
    trop_d_images,   // over images_banniere_max frames
    trop_rapide,     // over pixels_par_seconde_max
};

struct Examen {
    Refus refus = Refus::aucun;
    std::int64_t taille = 0;  // bytes of the file
    int largeur = 0;          // picture drawn into: the logical screen, widened
    int hauteur = 0;          // to every frame it holds
    int images = 0;           // whole frames
    int delai_min_ms = -1;    // shortest delay as written; -1 for a still picture
    std::int64_t duree_ms = 0; // one loop as played
    std::int64_t pixels_par_seconde = 0;
    // The bytes the decoders get: the frames examined and nothing else, each
    // delay raised to what is played, closed by the trailer. Empty when refused.
    std::string octets;
};

// The GIF in these bytes (the whole file), as the decoders will take it.
Examen examiner_gif(std::string_view octets);
// The banner file at this native path: its size is checked before any byte
// is read.
Examen examiner_banniere(std::string_view natif);
// Why a banner is refused, as the makers read it (UTF-8); empty when it plays.
std::string texte_refus(const Examen& examen);

// --- Catalogues --------------------------------------------------------------

// An item longer than this is cut when read: the list and the panel show far
// fewer characters, and the whole item would be laid out for nothing.
inline constexpr std::size_t longueur_article_max = 512;
// The list holds no more entries: the record index is a 16-bit number, and a
// list this long is already more than anyone scrolls.
inline constexpr std::size_t entrees_max = 4096;

} // namespace dalmor::bornes
