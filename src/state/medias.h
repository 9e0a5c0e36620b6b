#pragma once
// The media tree next to the program and the four sound cues.

#include "state/contexte.h"

#include <string>
#include <string_view>

namespace dalmor {

// Full path of a media path (backslashes, never starting with one): directly
// after a drive root (a root ending with a separator), else after a backslash.
std::string chemin_media(const Plateforme& plateforme, std::string_view relatif);

void son_sortie_a(Contexte& ctx);
void son_sortie_b(Contexte& ctx);
void son_tick(Contexte& ctx);
void son_tick2(Contexte& ctx);

} // namespace dalmor
