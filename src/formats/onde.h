#pragma once
// The sound cues' wave files: what the player is given and how long a cue plays,
// read from the RIFF header.

#include "formats/arbre_media.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <optional>

namespace dalmor {

// How much of a wave file `duree_onde` needs at most, and the largest sound
// file played.
using arbre_media::entete_onde_max;
using arbre_media::taille_onde_max;

// Playing time in milliseconds (rounded up) of a wave file whose first bytes
// are `debut` and whose whole size is `taille`, at the byte rate of its format
// chunk. Nothing when it is no wave file, when its header is cut short or gives
// no byte rate, or when a chunk up to the sound data announces more bytes than
// the file holds: a player waits for those bytes forever.
std::optional<int> duree_onde(std::string_view debut, std::int64_t taille);

// True when the file (native path) is a plain file within `taille_onde_max`
// whose header `duree_onde` accepts: the only files given to the player.
bool onde_jouable(std::string_view natif);

} // namespace dalmor
