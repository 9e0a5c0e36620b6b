#pragma once
// The sound cues' wave files, read from their RIFF header: whether the player
// is given a file, how long a cue plays, and what the makers' checker says of
// a file the interface keeps silent. One reader for both, so that the checker
// reports what the interface does.

#include "formats/arbre_media.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dalmor {

// How much of a wave file is read at most, and the largest sound file played.
using arbre_media::entete_onde_max;
using arbre_media::taille_onde_max;

// Why a wave file is not given to the player; `aucun` when it is.
enum class DefautOnde {
    aucun,
    illisible,        // no plain file, or it cannot be read
    trop_grande,      // beyond taille_onde_max
    pas_riff,         // no "RIFF" ... "WAVE" header
    coupee,           // a chunk up to the sound data runs past the end of the file
    format_absent,    // no whole format chunk before the sound data
    debit_nul,        // the format chunk gives no byte rate
    donnees_absentes, // no sound data within the first entete_onde_max bytes
};

// What the header of a wave file says. The format's fields are filled as soon
// as its chunk is read, whatever fault comes after.
struct Onde {
    DefautOnde defaut = DefautOnde::illisible;
    std::int64_t taille = 0;        // of the whole file, in bytes
    bool riff = false;              // "RIFF" ... "WAVE"
    int format = 0;                 // format tag (1 PCM, 3 floating point...); 0 when unread
    int canaux = 0;
    std::uint32_t frequence = 0;    // samples a second
    std::uint32_t octets_par_seconde = 0;
    int bits = 0;                   // per sample
    std::int64_t donnees = -1;      // bytes of sound data; -1 when none was found
    std::string bloc_coupe;         // `coupee`: the id of the chunk that runs past the end
    std::int64_t octets_manquants = 0; // `coupee`: how many bytes it announces past the end

    bool jouable() const { return defaut == DefautOnde::aucun; }
    // Playing time in milliseconds, rounded up; nothing when not played.
    std::optional<int> duree_ms() const;
};

// The header of a wave file whose first bytes are `debut` and whose whole
// size is `taille`. One rule for a file cut short: a chunk up to the sound
// data that announces more bytes than the file holds makes the file
// unplayable, since a player waits for those bytes forever.
Onde lire_onde(std::string_view debut, std::int64_t taille);

// The same for a file (native path): only a plain file within
// taille_onde_max is read, and only its first entete_onde_max bytes.
Onde examiner_onde(std::string_view natif);

// Playing time in milliseconds (rounded up) of a playable wave file; nothing
// when `lire_onde` finds a fault.
std::optional<int> duree_onde(std::string_view debut, std::int64_t taille);

// True when the file (native path) is a plain file within `taille_onde_max`
// whose header `lire_onde` accepts: the only files given to the player.
bool onde_jouable(std::string_view natif);

} // namespace dalmor
