#pragma once
// Mouse buttons as the procedures see them, whatever the window system.

namespace dalmor {

enum class Bouton : unsigned { Aucun = 0, Gauche = 1, Droit = 2, Milieu = 4, Autre = 8 };

// The buttons held at one moment.
struct BoutonsTenus {
    unsigned bits = 0;
    BoutonsTenus() = default;
    BoutonsTenus(Bouton b) : bits(static_cast<unsigned>(b)) {}
    bool tient(Bouton b) const { return b != Bouton::Aucun && (bits & static_cast<unsigned>(b)) != 0; }
    friend BoutonsTenus operator|(BoutonsTenus a, BoutonsTenus b)
    {
        BoutonsTenus r;
        r.bits = a.bits | b.bits;
        return r;
    }
    friend bool operator==(const BoutonsTenus&, const BoutonsTenus&) = default;
};

} // namespace dalmor
