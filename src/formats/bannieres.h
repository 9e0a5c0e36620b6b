#pragma once
// The banner folder of the CD and the targets its banners open.

#include <string>
#include <string_view>
#include <vector>

namespace dalmor {

// Number of banner slots the interface shows.
inline constexpr int nb_max_pub = 20;

// The names of the plain files a pattern such as "...\pub\*.*" matches: no
// folders, no hidden files (names starting with a dot), no pipes, devices or
// broken links; a link to a file counts as the file. In the order the file
// system gives them.
std::vector<std::string> fichiers_du_motif(std::string_view motif);

// The banners' order: ordinal comparison of the UTF-16 code units
// (case-sensitive, upper case before lower case, digits before letters).
bool avant_banniere(std::string_view a, std::string_view b);

// The target a banner opens, from the value read for its key: a value
// "root" followed by one separator names a path below the drive root.
std::string cible_banniere(std::string_view valeur, std::string_view racine_lecteur);

} // namespace dalmor
