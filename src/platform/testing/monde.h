#pragma once
// Everything a procedure works on, in memory: the shared state, a recording
// window, a recording platform and the window's regions.

#include "platform/plateforme_enregistreuse.h"
#include "state/contexte.h"
#include "state/vue_memoire.h"

namespace dalmor::test {

struct Monde {
    Etat etat;
    VueMemoire vue;
    PlateformeEnregistreuse plateforme;
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};
};

} // namespace dalmor::test
