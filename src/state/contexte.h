#pragma once
// What every procedure of the interface works on: the shared state, the
// window, the platform and the window's regions.

#include "state/etat.h"
#include "state/regions.h"
#include "state/vue.h"

#include "platform/plateforme.h"

#include <string>

namespace dalmor {

// Values fixed for this platform that tests may replace.
struct Reglages {
    // The CD explorer, installed apart from the CD.
    std::string explorateur = "/opt/zelvo/explorateur/explorer";
    std::string dossier_explorateur = "/opt/zelvo/explorateur/";
};

struct Contexte {
    Etat& etat;
    Vue& vue;
    Plateforme& plateforme;
    Regions& regions;
    Reglages reglages{};
};

} // namespace dalmor
