#pragma once
// Everything a procedure works on, in memory: the shared state, a recording
// window, a recording platform and the window's regions. With a common
// journal, the window's requests are written into the platform's journal
// too, so that one list shows the order of what is seen and heard.

#include "platform/plateforme_enregistreuse.h"
#include "state/contexte.h"
#include "state/vue_memoire.h"

namespace dalmor::test {

enum class Journal { separe, commun };

struct Monde {
    explicit Monde(Journal journal = Journal::separe)
        : vue(journal == Journal::commun ? &plateforme.journal : nullptr)
    {
    }
    Monde(const Monde&) = delete;
    Monde& operator=(const Monde&) = delete;

    Etat etat;
    PlateformeEnregistreuse plateforme;
    VueMemoire vue;
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};
};

} // namespace dalmor::test
