#pragma once
// What the checker asks of the interface's own window and decoders: how a
// text lies in its label, whether a banner plays, whether a sound plays. The
// checks themselves need no widget; the answers come from the real ones.

#include "formats/bornes.h"
#include "state/controles.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dalmor::atelier {

// A label whose text does not fit where the window shows it.
struct Debordement {
    Controle etiquette;
    int lignes = 0;          // lines the text takes once wrapped
    int lignes_visibles = 0; // lines shown whole
    int coupe_cotes = 0;     // most pixels of ink one line loses at the sides
    QString ligne_rognee;    // the first line that loses some
    QString visible;         // the text of the lines shown whole
};

struct ImageBanniere {
    bool montree = false;    // the banner view plays it
    bornes::Refus refus = bornes::Refus::aucun; // why the view refuses it unread
    QString raison;          // the same, as the makers read it
    QSize taille;            // from the header; invalid when unreadable
    int images = 0;          // frames decoded
    int delai_min_ms = -1;   // shortest frame delay; -1 for a still image
    int image_en_erreur = -1; // first frame that does not decode, or -1
    bool tronquee = false;   // a GIF whose end is missing (its frames decode as far as they go)
    QRect visible;           // the part of an image the strip shows, in image pixels
};

// Whether the list shows a name cut short ("…"): never, only on the chosen
// row (drawn in its own style), or always.
enum class CoupureListe { Jamais, Choisie, Toujours };

class Sondes {
public:
    virtual ~Sondes() = default;

    // Presses the sector of slot k (1..7): the list is filled from its file.
    virtual void choisir_categorie(int secteur) = 0;
    // Selects entry `index` as a click does; the labels of the panel that overflow.
    virtual std::vector<Debordement> fiche(int index) = 0;
    virtual CoupureListe coupee_dans_liste(int index) = 0;
    // label_numero showing this issue number, if it overflows.
    virtual std::optional<Debordement> numero(const QString& numero) = 0;

    // The banner file at this full path, as the strip's view takes it.
    virtual ImageBanniere banniere(const QString& chemin) = 0;
    // True when the platform's sound player accepts the file.
    virtual bool son_jouable(const QString& chemin) = 0;
};

} // namespace dalmor::atelier
