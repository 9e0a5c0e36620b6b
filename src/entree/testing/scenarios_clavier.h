#pragma once
// Held keys as window systems deliver them: repeats that come late, between
// other keys' presses and releases, with or without the system's own repeat
// flag, and a release lost to another window. The same rows drive the core's
// keyboard and each window's translation of its toolkit's events.

#include "state/touches.h"

#include <vector>

namespace dalmor::entree::essai {

struct EvenementTouche {
    enum class Genre { Appui, Relache, Perte };
    Genre genre;
    int code = 0;
    // The window system says the key was already down (Windows' previous
    // state bit, a toolkit's repeat flag): often missing under load.
    bool repetee_systeme = false;
};

inline EvenementTouche appui(int code, bool repetee = false)
{
    return {EvenementTouche::Genre::Appui, code, repetee};
}
inline EvenementTouche relache(int code) { return {EvenementTouche::Genre::Relache, code}; }
// The window loses the keyboard to another window (the releases go there).
inline EvenementTouche perte() { return {EvenementTouche::Genre::Perte}; }

struct ScenarioClavier {
    const char* quoi;
    std::vector<EvenementTouche> evenements;
    int lancements;  // the times Enter in the list launches the entry's program
    bool aide;       // help mode at the end (from off)
    int descentes;   // the times Down moves in the list
};

inline const std::vector<ScenarioClavier>& scenarios_clavier()
{
    static const std::vector<ScenarioClavier> scenarios{
        {"a short Enter", {appui(touche_entree), relache(touche_entree)}, 1, false, 0},
        {"Enter held, repeats flagged",
         {appui(touche_entree), appui(touche_entree, true), appui(touche_entree, true), relache(touche_entree)},
         1, false, 0},
        {"Enter held, repeats arriving late without the flag",
         {appui(touche_entree), appui(touche_entree), appui(touche_entree), appui(touche_entree),
          relache(touche_entree)},
         1, false, 0},
        {"Enter held across Down's presses and releases",
         {appui(touche_entree), appui(touche_bas), appui(touche_entree), relache(touche_bas), appui(touche_entree),
          appui(touche_bas), relache(touche_bas), relache(touche_entree)},
         1, false, 2},
        {"Down held repeats its move", {appui(touche_bas), appui(touche_bas), appui(touche_bas), relache(touche_bas)},
         0, false, 3},
        {"two presses of Enter", {appui(touche_entree), relache(touche_entree), appui(touche_entree),
                                  relache(touche_entree)},
         2, false, 0},
        {"Enter's release comes after the next key's press",
         {appui(touche_entree), appui(touche_bas), relache(touche_entree), relache(touche_bas),
          appui(touche_entree), relache(touche_entree)},
         2, false, 1},
        {"F1 held, repeats unflagged, turns help on once",
         {appui(touche_f1), appui(touche_f1), appui(touche_f1), appui(touche_f1), appui(touche_f1),
          relache(touche_f1)},
         0, true, 0},
        {"F1 held while Enter is held",
         {appui(touche_entree), appui(touche_f1), appui(touche_entree), appui(touche_f1), relache(touche_entree),
          appui(touche_f1), relache(touche_f1)},
         1, true, 0},
        {"F1 twice", {appui(touche_f1), relache(touche_f1), appui(touche_f1), relache(touche_f1)}, 0, false, 0},
        {"Enter held while the window lost the keyboard, pressed again after",
         {appui(touche_entree), appui(touche_entree), perte(), appui(touche_entree), relache(touche_entree)}, 2,
         false, 0},
        {"a repeat flagged by the system whose first press went elsewhere",
         {appui(touche_entree, true), appui(touche_entree, true), relache(touche_entree)}, 0, false, 0},
    };
    return scenarios;
}

} // namespace dalmor::entree::essai
