#pragma once
// The media tree of a CD, in one place: where each file lies below the media
// root, the sections and keys of interface.ini, and how much of each file is
// read. The interface, the makers' tool and the fuzz targets all take them
// from here, so that they look in the same places.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dalmor::arbre_media {

// --- Paths ------------------------------------------------------------------
// Below the media root, with backslashes, as the interface writes them; the
// case-blind lookup finds them whatever the letter case on the disc.

inline constexpr std::string_view ini = "zelvo\\interface\\interface.ini";

// The seven catalogues: "text_0" + catalogue number + ".txt" in this folder.
inline constexpr std::string_view dossier_catalogues = "zelvo\\interface\\txt\\";
inline constexpr std::string_view prefixe_catalogue = "text_0";
inline constexpr std::string_view extension_catalogue = ".txt";

// The banners: every plain file of the folder.
inline constexpr std::string_view dossier_bannieres = "zelvo\\interface\\pub\\";
inline constexpr std::string_view motif_bannieres = "zelvo\\interface\\pub\\*.*";

// The four sound cues.
inline constexpr std::string_view dossier_sons = "zelvo\\interface\\sons\\";
inline constexpr std::string_view son_sortie_a = "sortiea.wav"; // at the start
inline constexpr std::string_view son_sortie_b = "sortieb.wav"; // the window minimised or closed
inline constexpr std::string_view son_tick = "tick.wav";        // a sector, an entry, a banner
inline constexpr std::string_view son_tick2 = "tick2.wav";      // a program launched

// The installer of the separate CD explorer.
inline constexpr std::string_view installateur_explorateur = "zelvo\\explorateur\\setup.exe";

// --- interface.ini ----------------------------------------------------------

// The issue number.
inline constexpr std::string_view section_numero = "Numéro en cours";
inline constexpr std::string_view cle_numero = "numero";

// The banner period, in seconds.
inline constexpr std::string_view section_duree = "cyclage en secondes";
inline constexpr std::string_view cle_duree = "duree";

// The credit line the file must carry, or the interface refuses to start.
inline constexpr std::string_view section_auteurs = "Auteurs";
inline constexpr std::string_view cle_credit = "Copyright";
inline constexpr std::string_view ligne_credit = "Interface CD Zelvo - Orim et Sabu";

// The section that maps a banner's key ("1" for the first banner shown, ...)
// to its target, and the value read when a key is missing.
inline constexpr std::string_view section_urls = "URL des bannières";
inline constexpr std::string_view defaut_url = "fault";

// --- How much is read -------------------------------------------------------
// Each file is a few kilobytes; the caps only stop a device or a runaway file
// from holding the interface up or taking all the memory.

// interface.ini (any profile file): anything past this is not read.
inline constexpr std::int64_t taille_profil_max = 16 * 1024 * 1024;

// A catalogue, read whole at every record lookup; anything past this is not
// read (a disc's catalogue weighs a few dozen kilobytes).
inline constexpr std::int64_t taille_catalogue_max = 4 * 1024 * 1024;

// The largest sound file played. A cue lasts a second or two; the player
// loads a file whole, so a huge one would swell the program for nothing
// (16 MB is over a minute and a half of CD-quality stereo).
inline constexpr std::int64_t taille_onde_max = 16 * 1024 * 1024;

// How much of a wave file is read to find its format and its sound data: the
// chunks before the data are a few dozen bytes in practice.
inline constexpr std::size_t entete_onde_max = 64 * 1024;

} // namespace dalmor::arbre_media
