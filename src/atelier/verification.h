#pragma once
// The checker's run over a media tree: what its jobs share (the tree, the
// interface's platform over it, the findings so far) and the jobs, one file
// each: interface.ini, the catalogues, the banners, the sounds, the
// explorer's installer, the systems each target opens on and the names.

#include "atelier/catalogue_lu.h"
#include "atelier/constat.h"
#include "atelier/plateforme_muette.h"
#include "atelier/sondes.h"
#include "atelier/verifier.h"

#include "formats/fiche.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace dalmor::atelier::verification {

class Verification {
public:
    Verification(const QString& dossier, Sondes& sondes, const Etape& etape);

    const Lu& lu() const { return lu_; }
    // The disc will carry both interfaces, whatever the folder holds now:
    // graver checks the makers' tree, which gets them from the install.
    void supposer_deux_interfaces() { deux_supposees_ = true; }
    std::vector<Constat> executer();

private:
    // --- findings (verifier.cpp) ------------------------------------------
    void ajouter(const char* code, const QString& chemin, int ligne, Gravite g, const QString& message);
    void erreur(const char* code, const QString& chemin, int ligne, const QString& m);
    void avertir(const char* code, const QString& chemin, int ligne, const QString& m);
    // The full path the interface builds for a media path.
    QString media(const QString& relatif) const;
    // How a path shows in a finding: relative to the tree, as found on the
    // disc when it exists (letter case of the disc), else as the interface writes it.
    QString affiche(const QString& chemin) const;

    // --- interface.ini (verifier_ini.cpp) ---------------------------------
    void interface_ini();
    // Where to point for a key of interface.ini the reader does not find.
    std::pair<int, QString> ou_manque(const QString& section) const;

    // --- catalogues (verifier_catalogues.cpp) -----------------------------
    void catalogues();
    void catalogue(int secteur, const Categorie& categorie);
    void guillemets_ouverts(const QString& nom, const CatalogueLu& cat);
    void bornes_catalogue(const QString& chemin, const QString& nom, const CatalogueLu& cat);
    bool virgules(const QString& nom, const CatalogueLu& cat, size_t i);
    void code(const QString& nom, int ligne, const QString& code, const FicheAffichee& fiche);
    void champ_prix(const QString& nom, int ligne, const QString& prix);
    void cible(const QString& nom, int ligne, const FicheAffichee& fiche);

    // --- banners (verifier_bannieres.cpp) ---------------------------------
    void bannieres();
    void banniere(const QString& chemin);
    void cles_bannieres(const QStringList& montrees);
    void lien_banniere(const QString& nom, int ligne, int n, const QString& fichier, const QString& valeur);

    // --- sounds (verifier_sons.cpp) ---------------------------------------
    void sons_();

    // --- the explorer's installer (verifier_explorateur.cpp) --------------
    void explorateur();

    // --- the systems each target opens on (verifier_systemes.cpp) ---------
    void noter_cible(const QString& nom, int ligne, const FicheAffichee& fiche);
    void systemes();
    // The folder carries both interfaces: DALMOR.EXE and dalmor at its root.
    bool deux_interfaces() const;

    // --- names (verifier_noms.cpp) ----------------------------------------
    void noms();
    void nom_joliet(const QFileInfo& info);

    QString dossier_;
    bool deux_supposees_ = false;
    PlateformeMuette plateforme_;
    Sondes& sondes_;
    const Etape& etape_;
    Lu lu_;
    std::set<size_t> avalants_; // quoted items of the catalogue that run over entries
    QString ini_;
    std::vector<std::pair<QString, int>> entetes_; // of interface.ini: name, line
    std::vector<Constat> constats_;
    struct CibleNotee {
        QString chemin;
        int ligne = 0;
        std::string lancement;
        QString brut;
    };
    std::vector<CibleNotee> cibles_notees_;
};

} // namespace dalmor::atelier::verification
