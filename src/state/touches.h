#pragma once
// Key codes and shift bits as the window's key handlers receive them.

namespace dalmor {

inline constexpr int touche_entree = 13;
inline constexpr int touche_echap = 27;
inline constexpr int touche_espace = 32;
inline constexpr int touche_fin = 35;
inline constexpr int touche_debut = 36;
inline constexpr int touche_gauche = 37;
inline constexpr int touche_haut = 38;
inline constexpr int touche_droite = 39;
inline constexpr int touche_bas = 40;
inline constexpr int touche_tab = 9;
inline constexpr int touche_f1 = 112;
inline constexpr int touche_f4 = 115;
inline constexpr int bit_maj = 1;
inline constexpr int bit_ctrl = 2;
inline constexpr int bit_alt = 4;

inline bool est_alt_f4(int code, int shift) { return code == touche_f4 && (shift & bit_alt) != 0; }

// A key held down repeats moves only (arrows, Home, End, Tab, letters). The
// keys that launch, press, toggle help or close act once per press: a held
// Enter would otherwise start the entry's program again at every repeat.
inline bool une_fois_par_appui(int code)
{
    return code == touche_entree || code == touche_espace || code == touche_echap
        || (code >= touche_f1 && code < touche_f1 + 24);
}

} // namespace dalmor
