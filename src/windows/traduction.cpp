#include "windows/traduction.h"

#include "state/place.h"
#include "state/touches.h"

#include <algorithm>
#include <cmath>

namespace dalmor::windows {

namespace {

Rectangle intersection(const Rectangle& a, const Rectangle& b)
{
    const int g = std::max(a.x, b.x);
    const int h = std::max(a.y, b.y);
    const int d = std::min(a.droite(), b.droite());
    const int bas = std::min(a.bas(), b.bas());
    return Rectangle{g, h, std::max(0, d - g), std::max(0, bas - h)};
}

// Shown, with every container shown.
bool montre(Controle c, const Visibles& visibles)
{
    for (std::optional<Controle> k = c; k; k = definition(*k).conteneur)
        if (!visibles[static_cast<size_t>(*k)])
            return false;
    return true;
}

// Whether a control answers the pointer itself rather than letting it through.
bool prend_le_pointeur(const DefinitionControle& d)
{
    return d.actif && d.genre != Genre::Animation && d.conteneur != Controle::zone_texte;
}

Point entier(Position p) { return Point{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }

} // namespace

Visibles visibles_au_depart()
{
    Visibles v{};
    for (const DefinitionControle& d : table_controles())
        v[static_cast<size_t>(d.id)] = d.visible;
    return v;
}

Rectangle place_controle(Controle c)
{
    // The core's one place, cut by the container as the window system cuts a
    // child window.
    const Rectangle r = dalmor::place_controle(c, twips_par_pixel_design);
    const DefinitionControle& d = definition(c);
    return d.conteneur ? intersection(r, place_controle(*d.conteneur)) : r;
}

std::optional<Controle> controle_sous(Point p, const Visibles& visibles)
{
    // Later controls of the table lie above earlier ones, and a container's
    // children above it.
    const auto& table = table_controles();
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (prend_le_pointeur(*it) && montre(it->id, visibles) && place_controle(it->id).contient(p))
            return it->id;
    return std::nullopt;
}

Position position_logique(int x_appareil, int y_appareil, double echelle)
{
    if (echelle <= 0)
        echelle = 1;
    return Position{x_appareil / echelle, y_appareil / echelle};
}

ActionSouris Souris::appui(Bouton b, Position p, bool double_clic, const Visibles& visibles)
{
    suivi_.reset();
    ActionSouris a;
    if (capture_)
        return a; // another button while a control holds the pointer: that control's
    const std::optional<Controle> c = controle_sous(entier(p), visibles);
    if (c) {
        capture_ = c;
        bouton_capture_ = b;
        second_ = double_clic;
        return a;
    }
    if (double_clic)
        return a;
    a.genre = ActionSouris::Genre::AppuiPeau;
    a.position = p;
    return a;
}

ActionSouris Souris::relache(Bouton b, Position p)
{
    ActionSouris a;
    suivi_.reset();
    if (!capture_ || b != bouton_capture_)
        return a;
    const Controle c = *capture_;
    const bool second = second_;
    capture_.reset();
    second_ = false;
    if (b == Bouton::Gauche && !second && place_controle(c).contient(entier(p))) {
        a.genre = ActionSouris::Genre::ClicControle;
        a.controle = c;
    }
    return a;
}

ActionSouris Souris::mouvement(Position p, Point ecran, BoutonsTenus tenus, const Visibles& visibles)
{
    ActionSouris a;
    if (suivi_) {
        if (tenus == BoutonsTenus{}) {
            suivi_.reset(); // the release was missed: the move is over
        } else {
            a.genre = ActionSouris::Genre::Deplacer;
            a.coin = Point{ecran.x - suivi_->x, ecran.y - suivi_->y};
            return a;
        }
    }
    if (immobile_) {
        if (ecran.x == immobile_->x && ecran.y == immobile_->y && tenus == BoutonsTenus{})
            return a;
        immobile_.reset();
    }
    a.position = p;
    // A control holding the pointer since its press hears every move.
    const std::optional<Controle> c = capture_ ? capture_ : controle_sous(entier(p), visibles);
    if (c) {
        a.genre = ActionSouris::Genre::SurvolControle;
        a.controle = c;
    } else {
        a.genre = ActionSouris::Genre::SurvolPeau;
    }
    return a;
}

void Souris::suivre(Point prise) { suivi_ = prise; }

void Souris::abandonner()
{
    capture_.reset();
    second_ = false;
    suivi_.reset();
}

ActionsTouche actions_touche(int code, int shift, std::optional<Partie> focus, bool repetee)
{
    ActionsTouche a;
    if (repetee && une_fois_par_appui(code)) {
        // Nobody hears it, the list box neither (its Space would choose again).
        a.cachee_a_la_liste = focus == Partie::liste;
        return a;
    }
    if (code == touche_tab && (shift & (bit_ctrl | bit_alt)) == 0) {
        a.tabulation = (shift & bit_maj) == 0;
        return a;
    }
    const bool sur_liste = focus == Partie::liste;
    a.fenetre = true;
    a.liste = sur_liste;
    a.fermer = est_alt_f4(code, shift);
    a.partie = !a.fermer && focus && !sur_liste;
    // F1 and Esc are the window's (help mode); Enter launches through the
    // interface; Ctrl+Space would take the highlight off the entry whose
    // record shows while the launch target stays.
    const bool ctrl_espace = code == touche_espace && (shift & bit_ctrl) != 0;
    a.cachee_a_la_liste = sur_liste && (code == touche_f1 || code == touche_echap || code == touche_entree
                                        || ctrl_espace || a.fermer);
    return a;
}

int code_touche(unsigned vk)
{
    // Windows' virtual keys are the numbering the handlers use.
    constexpr unsigned f24 = touche_f1 + 23;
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

} // namespace dalmor::windows
