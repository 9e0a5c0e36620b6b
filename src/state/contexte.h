#pragma once
// What every procedure of the interface works on: the shared state, the
// window, the platform and the window's regions.

#include "state/etat.h"
#include "state/regions.h"
#include "state/vue.h"

#include "platform/plateforme.h"

namespace dalmor {

// Values fixed for this platform that tests may replace.
struct Reglages {
    // The CD explorer, installed apart from the CD.
    QString explorateur = QStringLiteral("/opt/zelvo/explorateur/explorer");
    QString dossier_explorateur = QStringLiteral("/opt/zelvo/explorateur/");
};

struct Contexte {
    Etat& etat;
    Vue& vue;
    Plateforme& plateforme;
    Regions& regions;
    Reglages reglages{};
};

} // namespace dalmor
