/*
 * A Plateforme for Windows that answers some queries inline: waiting for a sound returns at once,
 * composition is reported off, and each pixel counts as a fixed number of twips.
 */
#pragma once
// TEMPORARY: a minimal platform until PlateformeWindows is merged; deleted then.

#include "platform/plateforme.h"

namespace dalmor::windows {

class PlateformeProvisoire : public Plateforme {
public:
    std::string dossier_programme() const override;
    std::string racine_lecteur() const override;
    void jouer_son(const std::string& chemin) override;
    void attendre_son(int) override {}
    void ouvrir(const std::string& cible, const std::string& dossier_travail) override;
    Reponse message(const std::string& texte, const std::string& titre, Icone icone, Boutons boutons) override;
    bool instance_precedente() override;
    // 15 twips per pixel is 1440 twips per inch at 96 dots per inch, whatever the screen's real
    // density.
    double twips_par_pixel() const override { return 15.0; }
    TailleReelle ecran_twips() const override;
    bool composition() const override { return false; }
    void terminer_processus() override;
};

} // namespace dalmor::windows
