#pragma once
// Start-up of the interface: layout, outline, configuration, the checks that
// may end the program, the start sound, showing the window, hot areas and
// banners.

#include "state/contexte.h"

#include <optional>
#include <string>
#include <string_view>

namespace dalmor {

// How the user's locale writes a decimal number: its decimal separator (one
// character, UTF-8), as each front-end reads it from its system.
struct Nombres {
    std::string separateur_decimal = ".";
};

// The banner period in milliseconds read from its key (seconds, in the
// locale's notation), or nothing when the text does not give a valid interval.
std::optional<int> intervalle_bannieres(std::string_view duree, const Nombres& locale);

// Runs the whole start-up. Returns false when it ended the program before the
// window was shown (credit line, another instance).
bool Form_Load(Contexte& ctx, const Nombres& locale);

} // namespace dalmor
