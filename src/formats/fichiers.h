#pragma once
// Reading the CD's files safely: only plain files are opened, so that a pipe
// or a device in a badly authored tree can neither block nor flood the reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dalmor {

// True for a plain file, or a link to one (native path).
bool est_fichier(std::string_view natif);

// The bytes of a plain file, at most `max` of them; nothing for a folder, a
// pipe, a device or a file that cannot be read.
std::optional<std::string> lire_fichier(std::string_view natif, std::int64_t max);

// True when the file (backslashes allowed) is a plain file that can be
// opened for reading.
bool fichier_existe(std::string_view chemin);

// Size of a file in bytes; 0 when it cannot be known.
std::int64_t taille_fichier(std::string_view natif);

} // namespace dalmor
