#pragma once
// Small helpers the core's tests share over strings and journals.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dalmor::test {

inline bool contient(std::string_view texte, std::string_view morceau) { return texte.find(morceau) != std::string_view::npos; }

// The lines joined, for a failure message.
inline std::string joindre(const std::vector<std::string>& lignes, std::string_view entre = "\n")
{
    std::string r;
    for (std::size_t i = 0; i < lignes.size(); ++i)
        r += (i ? std::string(entre) : std::string()) + lignes[i];
    return r;
}

// The index of the first line equal to `ligne`, or -1.
inline std::ptrdiff_t indice(const std::vector<std::string>& lignes, std::string_view ligne)
{
    const auto it = std::find(lignes.begin(), lignes.end(), ligne);
    return it == lignes.end() ? -1 : it - lignes.begin();
}

} // namespace dalmor::test
