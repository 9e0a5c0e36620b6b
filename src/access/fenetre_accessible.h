#pragma once
// What the accessibility layer asks of the window: the interface's state and
// what it shows, the part that has the keyboard focus, and the part's press.

#include "parts/parties.h"

#include <optional>

class QWidget;

namespace dalmor {

class FenetreAccessible {
public:
    virtual ~FenetreAccessible() = default;

    virtual const Contexte& contexte_lu() const = 0;
    // The file list, the one part that is a control of its own.
    virtual QWidget* widget_liste() const = 0;
    // The list's highlighted entry, -1 for none.
    virtual int entree_choisie() const = 0;
    // The part that has the keyboard focus, if the window has it.
    virtual std::optional<Partie> partie_focalisee() const = 0;
    // A reader's action: what a left press on the part does. Runs once the
    // reader's request has been answered, so that a question box or the end
    // of the program never holds the reader up.
    virtual void activer_partie(Partie p) = 0;
    // A reader moves the keyboard focus to the part.
    virtual void focaliser_partie(Partie p) = 0;
};

} // namespace dalmor
