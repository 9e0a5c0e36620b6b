#pragma once
// Start-up of the interface: layout, outline, configuration, the checks that
// may end the program, the start sound, showing the window, hot areas and
// banners.

#include "state/contexte.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace dalmor {

// The credit line that the configuration file must carry.
inline constexpr const char* ligne_credit = "Interface CD Zelvo - Orim et Sabu";

// The banner period in milliseconds read from "duree" (seconds, in the
// locale's notation), or nothing when the text does not give a valid interval.
std::optional<int> intervalle_bannieres(const QString& duree, const QLocale& locale);

// Runs the whole start-up. Returns false when it ended the program before the
// window was shown (credit line, another instance).
bool Form_Load(Contexte& ctx, const QLocale& locale = QLocale::system());

} // namespace dalmor
