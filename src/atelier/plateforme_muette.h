#pragma once
// The platform of the disc makers' tools: the interface's procedures run
// against a media tree, and nothing leaves the process (no sound, no launch,
// no message box). The tree is read as the CD it will become.

#include "platform/plateforme.h"

#include <QString>

#include <string>

namespace dalmor::atelier {

class PlateformeMuette : public Plateforme {
public:
    // `dossier` is the root that holds zelvo/, as it will be the CD's root.
    explicit PlateformeMuette(const QString& dossier);

    std::string dossier_programme() const override { return programme_; }
    // The tree's root itself: on the CD it is the drive's root.
    std::string racine_lecteur() const override { return lecteur_; }
    void jouer_son(const std::string&) override {}
    void attendre_son(int) override {}
    void ouvrir(const std::string&, const std::string&) override {}
    Reponse message(const std::string&, const std::string&, Icone, Boutons) override { return Reponse::Ok; }
    bool instance_precedente() override { return false; }
    void rendre_instance() override {}
    // The design screen: 96 dots per inch.
    double twips_par_pixel() const override { return 15.0; }
    TailleReelle ecran_twips() const override { return {1024 * 15.0, 768 * 15.0}; }
    void terminer_processus() override {}
    bool composition() const override { return false; }

private:
    std::string programme_;
    std::string lecteur_;
};

} // namespace dalmor::atelier
