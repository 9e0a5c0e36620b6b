#pragma once
// The interface's own window, never shown on screen, driven through the same
// handlers as a user's clicks: what the checker measures and the proof sheet
// draws is what the window shows, with its controls, fonts and pictures.

#include "atelier/plateforme_muette.h"
#include "atelier/sondes.h"

#include "state/controles.h"
#include "help/entrees_aide.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dalmor {
class Shapedform;
struct Contexte;
}

namespace dalmor::atelier {

class Vitrine {
public:
    // `dossier` is the root that holds zelvo/.
    explicit Vitrine(const QString& dossier);
    ~Vitrine();

    Shapedform& fenetre() { return *fenetre_; }
    Contexte& contexte();

    // A press on the sector of slot k (1..7).
    void choisir_categorie(int secteur);
    // The names List1 shows.
    QStringList entrees() const;
    // A click on entry `index` of the list.
    void choisir_entree(int index);
    // Help mode as the help button enters it, with the pointer over the
    // element of `entree` (after crossing the bare skin).
    void montrer_aide(EntreeAide entree);

    // How the label's text overflows the place the window shows it in, if it does.
    std::optional<Debordement> debordement(Controle etiquette);
    // Whether List1 shows entry `index` cut short.
    CoupureListe coupee_dans_liste(int index);
    // Rows of List1 visible at once.
    int lignes_visibles_liste() const;
    // Scrolls List1 so that entry `index` is its first visible row.
    void faire_defiler_liste(int index);

    // The pixels of the window in `zone` (window coordinates), as on screen.
    QImage image(const QRect& zone) const;

private:
    void attendre() const;
    // The list made wide to measure its rows, and back to its own size.
    void elargir_liste();
    void retablir_liste() const;

    PlateformeMuette plateforme_;
    std::unique_ptr<Shapedform> fenetre_;
    mutable QSize taille_liste_; // the list's own size while it is wide
    int largeur_visible_ = 0;    // the width of its rows the list shows
};

} // namespace dalmor::atelier
