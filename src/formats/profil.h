#pragma once
// Reader of profile (.ini) files: [section] lines and key=value lines, names
// compared without regard to letter case. Never writes.

#include <string>
#include <string_view>

#include <optional>
#include <vector>

namespace dalmor {

// Size of the buffer the interface reads most values into: 49 characters and
// the terminating zero.
inline constexpr int tampon_profil = 50;

// The value of `cle` in `section` of the file at `chemin` (backslashes
// allowed), or `defaut` when the file, the section or the key is missing.
// The result is cut to taille_tampon - 1 characters; taille_tampon 0 reads the
// value whole. Windows-1252 text, or UTF-8 when the file starts with its BOM.
std::string lire_profil(std::string_view section, std::string_view cle, std::string_view defaut,
                        std::string_view chemin, int taille_tampon = tampon_profil);

// For the disc makers' checks: where the reader finds things, as 1-based
// line numbers of the file.

// The line of the key=value line whose value lire_profil returns, or nothing
// when it would return the default.
std::optional<int> ligne_profil(std::string_view section, std::string_view cle, std::string_view chemin);

struct CleProfil {
    std::string cle; // as written
    int ligne;
};
struct SectionProfil {
    int ligne = 0;              // of the header; 0 when the file has no such section
    std::vector<CleProfil> cles; // every key=value line of it, in file order
};
// The section lire_profil reads (the first of that name).
SectionProfil section_profil(std::string_view section, std::string_view chemin);

} // namespace dalmor
