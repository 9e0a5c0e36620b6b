#pragma once
// What a key means for the interface, decided without a window system: who
// hears it (the window first, then the list or the focused part), which keys
// the list must not see, a held key acting once per press, what a key does
// in a list with no current entry, and where the focus goes after an event.
// Each window only turns its toolkit's key events into these calls and
// carries out what they answer.

#include "parts/parties.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dalmor::entree {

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
// `repetee`: the key was already down (held).
ActionsTouche actions_touche(int code, int shift, std::optional<Partie> focus, bool repetee = false);

// What the interface did with a key, for the window to finish: where the
// focus goes, whether the window closes, whether the list box must not see it.
struct SuiteTouche {
    std::optional<Partie> focus;
    bool fermer = false;
    bool cachee_a_la_liste = false;
};
// Carries out `a` for the key: Tab's move, the window's handler, then the
// list's or the focused part's. A handler that fails leaves the window as it
// is and the others still run: nothing escapes an event handler.
SuiteTouche repondre_touche(Contexte& ctx, const ActionsTouche& a, int code, int shift,
                            std::optional<Partie> focus);

// The keys held down, from each key's own presses and releases. A press of a
// key already down is the keyboard repeating it, however late or interleaved
// with other keys the window system delivers the events: the toolkit's own
// repeat flag depends on when they arrive.
class Clavier {
public:
    // A press; `repetee_systeme` when the window system itself says the key
    // was already down. Who hears it, as actions_touche.
    ActionsTouche appui(int code, int shift, std::optional<Partie> focus, bool repetee_systeme = false);
    // The key's release.
    void relache(int code);
    // The window lost the keyboard: the releases go to another window, so
    // the next press of each key is a new one.
    void oublier();
    bool tenue(int code) const;

private:
    std::vector<int> tenues_;
};

// In a list with entries but no current one (just filled by a category's
// choice), the entry a key moves to: the first for Down, Up and Home, the
// last for End. None for any other key, or with Ctrl or Alt held: the list
// handles it itself. The list's own handling would go to the first entry for
// any move.
std::optional<int> entree_sans_courante(int code, int shift, int nombre);

// Where the focus goes once an event has been handled, the focus having
// been on the skin's part `focus`: a display takes the focus in help mode
// only, so once help mode is left the focus goes back to the list. None:
// it stays.
std::optional<Partie> focus_apres_evenement(std::optional<Partie> focus, bool aide);

// A virtual-key code as the interface's key handlers know it (the same
// numbering; keys they have no use for are 0).
int code_touche(unsigned vk);
// Shift bits from the three modifiers' states.
int bits_maj(bool maj, bool ctrl, bool alt);
// A key message's lParam says the key was already down: the keyboard repeats it.
inline bool deja_enfoncee(std::intptr_t lparam) { return (lparam & (std::intptr_t{1} << 30)) != 0; }

} // namespace dalmor::entree
