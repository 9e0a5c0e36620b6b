#pragma once
// The regions the window owns from start-up to unload: its outline and the
// nine hot-area regions. A released region is gone (empty optional); each
// release is noted in `liberees` so that a region is released at most once.

#include "geometry/region.h"

#include <array>
#include <string>
#include <vector>
#include <optional>

namespace dalmor {

struct Regions {
    std::optional<Region> region_fenetre;
    std::optional<Region> zone_bouton_central;
    std::optional<Region> zone_explorateur;
    std::array<std::optional<Region>, 8> secteurs; // slots 1..7; slot 0 unused
    int nb_secteurs = 0;
    std::vector<std::string> liberees; // names of the released regions, in order

    // Releases a region once: a region already released is skipped.
    void liberer(std::optional<Region>& r, const std::string& nom)
    {
        if (!r)
            return;
        r.reset();
        liberees.push_back(nom);
    }
};

} // namespace dalmor
