/*
 * Decides and carries out what a key press means. actions_touche sorts a key into who hears it,
 * and repondre_touche then runs the window's handler, the list's and the focused part's in that
 * order, each wrapped so that one which throws stops only itself. Clavier keeps the codes held
 * down, so a second press without a release counts as repeated. The remaining helpers map virtual
 * keys and modifier states into the handlers' numbering, and pick the entry or focus a list needs
 * after a key or an event.
 */
#include "entree/clavier.h"

#include "catalogue/catalogue.h"
#include "help/aide.h"
#include "parts/focus.h"
#include "state/sortie.h"
#include "state/touches.h"

#include <algorithm>

namespace dalmor::entree {

ActionsTouche actions_touche(int code, int shift, std::optional<Partie> focus, bool repetee)
{
    ActionsTouche a;
    // A held key that acts once per press reaches no handler at all; only the flag hiding it from
    // the list box is set, and only when the list has the focus.
    if (repetee && une_fois_par_appui(code)) {
        // Nobody hears it, the list box neither (its Space would choose again).
        a.cachee_a_la_liste = focus == Partie::liste;
        return a;
    }
    // Tab with no modifier or with Shift alone moves the focus; Ctrl+Tab and Alt+Tab fall through
    // to the handlers like any other key.
    if (code == touche_tab && (shift & (bit_ctrl | bit_alt)) == 0) {
        a.tabulation = (shift & bit_maj) == 0;
        return a;
    }
    const bool sur_liste = focus == Partie::liste;
    a.fenetre = true;
    a.liste = sur_liste;
    a.fermer = est_alt_f4(code, shift);
    // After Alt+F4 no part answers, since the window closes once the window and list handlers have
    // run.
    a.partie = !a.fermer && focus && !sur_liste;
    // F1 and Esc are the window's (help mode); Enter launches through the
    // interface; Ctrl+Space would take the highlight off the entry whose
    // record shows while the launch target stays.
    const bool ctrl_espace = code == touche_espace && (shift & bit_ctrl) != 0;
    a.cachee_a_la_liste = sur_liste && (code == touche_f1 || code == touche_echap || code == touche_entree
                                        || ctrl_espace || a.fermer);
    return a;
}

namespace {

template <typename F> void sans_echappement(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace

SuiteTouche repondre_touche(Contexte& ctx, const ActionsTouche& a, int code, int shift, std::optional<Partie> focus)
{
    SuiteTouche s;
    s.cachee_a_la_liste = a.cachee_a_la_liste;
    if (a.tabulation) {
        // With no focus the move starts from the list, and help mode decides which parts can take
        // the focus.
        s.focus = partie_suivante(focus.value_or(Partie::liste), *a.tabulation, en_aide(ctx.etat));
        s.cachee_a_la_liste = true;
        return s;
    }
    if (a.fenetre)
        sans_echappement([&] {
            alt_f4_fenetre(ctx, code, shift);
            aide_touche_fenetre(ctx, code, shift);
        });
    if (a.liste)
        sans_echappement([&] { List1_KeyDown(ctx, code, shift); });
    // Returning here skips the focused part's handler once the window is closing.
    if (a.fermer) {
        s.fermer = true;
        s.cachee_a_la_liste = true;
        return s;
    }
    if (a.partie && focus)
        sans_echappement([&] { s.focus = touche_partie(ctx, *focus, code, shift).focus; });
    return s;
}

ActionsTouche Clavier::appui(int code, int shift, std::optional<Partie> focus, bool repetee_systeme)
{
    // A code already in tenues_ makes the press a repeat even when the window system does not say
    // so, and the code is never stored twice.
    const bool deja = tenue(code);
    if (!deja)
        tenues_.push_back(code);
    return actions_touche(code, shift, focus, deja || repetee_systeme);
}

void Clavier::relache(int code) { std::erase(tenues_, code); }

void Clavier::oublier() { tenues_.clear(); }

bool Clavier::tenue(int code) const { return std::find(tenues_.begin(), tenues_.end(), code) != tenues_.end(); }

std::optional<int> entree_sans_courante(int code, int shift, int nombre)
{
    // With Ctrl or Alt held, or an empty list, the list's own handling applies. With nombre 5, End
    // gives 4 and Down gives 0.
    if (nombre <= 0 || (shift & (bit_ctrl | bit_alt)) != 0)
        return std::nullopt;
    switch (code) {
    case touche_bas:
    case touche_haut:
    case touche_debut: return 0;
    case touche_fin: return nombre - 1;
    default: return std::nullopt;
    }
}

std::optional<Partie> focus_apres_evenement(std::optional<Partie> focus, bool aide)
{
    if (focus && *focus != Partie::liste && !focalisable(*focus, aide))
        return Partie::liste;
    return std::nullopt;
}

int code_touche(unsigned vk)
{
    // Windows' virtual keys are the numbering the handlers use.
    constexpr unsigned f24 = touche_f1 + 23;
    // F1 through F24 form one contiguous range, so they pass through unchanged.
    if (vk >= static_cast<unsigned>(touche_f1) && vk <= f24)
        return static_cast<int>(vk);
    switch (vk) {
    case touche_entree:
    case touche_echap:
    case touche_espace:
    case touche_tab:
    case touche_debut:
    case touche_fin:
    case touche_gauche:
    case touche_haut:
    case touche_droite:
    case touche_bas: return static_cast<int>(vk);
    default: break;
    }
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return static_cast<int>(vk);
    return 0;
}

int bits_maj(bool maj, bool ctrl, bool alt)
{
    return (maj ? bit_maj : 0) | (ctrl ? bit_ctrl : 0) | (alt ? bit_alt : 0);
}

} // namespace dalmor::entree
