#include "shape/zones.h"
#include "formats/arrondi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace dalmor {

namespace {

// The skin's wheel, clockwise from the bottom sector (MAG). The slot number is
// the position in this table plus one; it is not the category number.
const std::array<Secteur, 7> secteurs{{
    {"secteur_magazine", {{{545, 472}, {576, 488}, {576, 566}, {552, 499}, {533, 484}}}},
    {"secteur_indispensables", {{{504, 434}, {521, 432}, {538, 466}, {527, 480}, {512, 460}}}},
    {"secteur_outils", {{{511, 377}, {529, 386}, {522, 424}, {505, 427}, {504, 403}}}},
    {"secteur_vie_pratique", {{{517, 369}, {534, 349}, {561, 335}, {567, 354}, {534, 380}}}},
    {"secteur_internet", {{{566, 332}, {573, 354}, {614, 356}, {621, 335}, {592, 327}}}},
    {"secteur_hardware", {{{626, 339}, {651, 354}, {667, 376}, {651, 384}, {620, 357}}}},
    {"secteur_creation", {{{654, 391}, {670, 381}, {678, 405}, {678, 430}, {660, 427}}}},
}};

// The three small buttons right of the list screen. The quit button's box is
// wider than the two above it.
const RectangleZone rect_minimiser{"zone_minimiser", 635, 94, 656, 116};
const RectangleZone rect_aide{"zone_aide", 635, 128, 656, 149};
const RectangleZone rect_quitter{"zone_quitter", 635, 160, 665, 181};

int32_t pixel(float twips, int32_t tpp)
{
    // Integer division truncates toward zero, as the conversion requires.
    return entier_pair(twips) / tpp;
}

Region ellipse(const std::array<int, 4>& boite)
{
    return Region::ellipse(boite[0], boite[1], boite[2], boite[3]);
}

} // namespace

const RectangleZone& zone_minimiser() { return rect_minimiser; }
const RectangleZone& zone_aide() { return rect_aide; }
const RectangleZone& zone_quitter() { return rect_quitter; }

const std::array<Secteur, 7>& table_secteurs() { return secteurs; }

Point position_region(float X, float Y, double twips_par_pixel)
{
    // Below half a twip per pixel the whole value would be 0; a screen that
    // dense still has at least one twip per pixel.
    const int32_t tpp = std::max<int32_t>(1, entier_pair(twips_par_pixel));
    return Point{pixel(X, tpp), pixel(Y, tpp)};
}

PointReel position_reelle(float X, float Y, double twips_par_pixel)
{
    const float tpp = static_cast<float>(twips_par_pixel);
    return PointReel{X / tpp, Y / tpp};
}

void creer_zones(Contexte& ctx)
{
    Regions& r = ctx.regions;
    r.zone_bouton_central = ellipse(boite_bouton_central);
    r.nb_secteurs = static_cast<int>(secteurs.size());
    for (size_t i = 0; i < secteurs.size(); ++i) {
        const auto& s = secteurs[i].sommets;
        r.secteurs[i + 1] = Region::polygone(std::vector<Point>(s.begin(), s.end()),
                                             Remplissage::Enroulement);
    }
    r.zone_explorateur = ellipse(boite_explorateur);
}

bool dans(const std::optional<Region>& region, Point p)
{
    return region && region->contient(p.x, p.y);
}

void chercher_secteur(Contexte& ctx, Point p)
{
    Regions& r = ctx.regions;
    const int n = std::clamp(r.nb_secteurs, 0, static_cast<int>(r.secteurs.size()) - 1);
    // Every sector is tested: were two to overlap, the higher slot would win.
    for (int i = 1; i <= n; ++i)
        if (dans(r.secteurs[static_cast<size_t>(i)], p))
            ctx.etat.secteur_touche = static_cast<int16_t>(i);
}

} // namespace dalmor
