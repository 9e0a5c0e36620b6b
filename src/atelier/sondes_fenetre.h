#pragma once
// The checker's questions answered by the interface's own window, banner view
// and sound player.

#include "atelier/sondes.h"
#include "atelier/vitrine.h"

namespace dalmor::atelier {

class SondesFenetre : public Sondes {
public:
    explicit SondesFenetre(const QString& dossier) : vitrine_(dossier) {}

    void choisir_categorie(int secteur) override { vitrine_.choisir_categorie(secteur); }
    std::vector<Debordement> fiche(int index) override;
    CoupureListe coupee_dans_liste(int index) override { return vitrine_.coupee_dans_liste(index); }
    std::optional<Debordement> numero(const QString& numero) override;
    ImageBanniere banniere(const QString& chemin) override;
    bool son_jouable(const QString& chemin) override;

private:
    Vitrine vitrine_;
};

} // namespace dalmor::atelier
