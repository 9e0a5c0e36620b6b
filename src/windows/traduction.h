#pragma once
// What the Windows window's messages mean for the interface, decided without
// the window system: which control lies under the pointer, what a press, a
// release, a move and a double-click do, how the window is dragged, and what
// a key does and who hears it. The window (fenetre.cpp) only turns messages
// into these calls and carries out what they answer.

#include "parts/parties.h"
#include "state/controles.h"
#include "state/souris.h"

#include "geometry/point.h"

#include <array>
#include <cstdint>
#include <optional>

namespace dalmor::windows {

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

// What a key does, and who hears it, with the focus on `focus` (none: the
// window itself with no part).
struct ActionsTouche {
    bool fenetre = false;  // the window's key handler (Alt+F4, F1, Esc)
    bool liste = false;    // then the list's own (Enter, Alt+F4)
    bool fermer = false;   // Alt+F4: the window closes after the handlers
    bool partie = false;   // the focused part of the skin answers it
    // Tab: the focus moves round the machine (forwards unless Shift is held).
    std::optional<bool> tabulation;
    // The list box must not see it (its own handling would clear or move
    // what the interface keeps).
    bool cachee_a_la_liste = false;
};
// `repetee`: the key was already down (the keyboard's own repeat).
ActionsTouche actions_touche(int code, int shift, std::optional<Partie> focus, bool repetee = false);

// A virtual-key code as the interface's key handlers know it (the same
// numbering; keys they have no use for are 0).
int code_touche(unsigned vk);
// Shift bits from the three modifiers' states.
int bits_maj(bool maj, bool ctrl, bool alt);
// A key message's lParam says the key was already down: the keyboard repeats it.
inline bool deja_enfoncee(std::intptr_t lparam) { return (lparam & (std::intptr_t{1} << 30)) != 0; }

} // namespace dalmor::windows
