#pragma once
// What the pointer's events mean for the interface, decided without a window
// system: which control lies under the pointer, what a press, a release, a
// move and a double-click do, which control holds the pointer between a press
// and its release, and how the window is dragged. Each window only turns its
// toolkit's events into these calls and carries out what they answer.

#include "parts/parties.h"
#include "state/controles.h"
#include "state/souris.h"

#include "geometry/point.h"

#include <array>
#include <cstdint>
#include <optional>

namespace dalmor::entree {

// Shown state of every control, in the order of the control table.
using Visibles = std::array<bool, nb_controles>;
Visibles visibles_au_depart();

// A control's pixels on the window (design pixels), inside its containers,
// cut by them.
Rectangle place_controle(Controle c);

// The control that takes the pointer at a window pixel: the topmost shown,
// enabled one whose rectangle holds it. Disabled controls let the pointer
// through, and so do the banner view and the record's labels, which the box
// beneath (the strip, the panel) answers for. Empty over the bare skin.
std::optional<Controle> controle_sous(Point p, const Visibles& visibles);

// A position on the window in design pixels (fractions kept), as the pointer
// gives it on a screen of `echelle` device pixels per design pixel.
struct Position {
    double x = 0;
    double y = 0;
};
Position position_logique(int x_appareil, int y_appareil, double echelle);

// What the window must do for one pointer message.
struct ActionSouris {
    enum class Genre {
        Rien,
        AppuiPeau,      // Form_MouseDown at the position (then maybe a drag)
        SurvolPeau,     // survol_fenetre at the position
        ClicControle,   // the control's click
        SurvolControle, // pointer move over the control
        Deplacer,       // the window follows the pointer: its new top-left corner
    };
    Genre genre = Genre::Rien;
    std::optional<Controle> controle;
    Position position;
    Point coin; // Deplacer: the window's top-left corner on the screen (device pixels)
};

// Carries out what the interface does for `a` (a press or a move over the
// skin, a control's click or hover), positions in twips at the platform's
// scale. False for what only the window can do: following the pointer.
bool repondre_souris(Contexte& ctx, const ActionSouris& a);

// The pointer's story between messages: which control a press landed on (it
// keeps the pointer until the release, as a window system's capture does),
// whether a press was the second of a double-click, and whether the window is
// following the pointer itself.
class Souris {
public:
    // A press of a button at a window position; `double_clic` for the second
    // press of a double-click. A press on a control is taken by it (its click
    // comes with the release); the second press of a double-click is part of
    // the first click and does nothing more, on the skin as on a control.
    ActionSouris appui(Bouton b, Position p, bool double_clic, const Visibles& visibles);
    // The release of a button: a left press and release on the same control,
    // the release still over it, is its click (not after a double-click).
    ActionSouris relache(Bouton b, Position p);
    // A move; `ecran` is the pointer on the screen in device pixels and
    // `tenus` the buttons held.
    ActionSouris mouvement(Position p, Point ecran, BoutonsTenus tenus, const Visibles& visibles);

    // Where the pointer stood when the window appeared (screen, device
    // pixels). The system reports a move when a window comes under a still
    // pointer; until the pointer leaves that place, such a message is no move
    // (it would put out the lit minimise picture the window starts with).
    void pointeur_immobile(Point ecran) { immobile_ = ecran; }

    // The window follows the pointer until the button is released: `prise`
    // is the pointer's place in the window (device pixels) when the press began.
    void suivre(Point prise);
    bool suit() const { return suivi_.has_value(); }
    // The control holding the pointer since a press, if any.
    std::optional<Controle> capture() const { return capture_; }
    // Forgets the press (the window lost the pointer's capture).
    void abandonner();

private:
    std::optional<Controle> capture_;
    Bouton bouton_capture_ = Bouton::Aucun;
    bool second_ = false;
    std::optional<Point> suivi_;
    std::optional<Point> immobile_;
};

// A press of a button in the list, `entree` the entry under the pointer
// (none: the empty part below the last entry). Only a press on an entry is
// the list's: elsewhere the toolkit's list would take the highlight off the
// entry whose record shows, while the record and the launch target stay.
inline bool appui_pour_la_liste(std::optional<int> entree) { return entree.has_value(); }

} // namespace dalmor::entree
