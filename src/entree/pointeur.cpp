/*
 * Turns pointer messages into ActionSouris values without a window system, then carries them out.
 * controle_sous walks the control table from its end and keeps the first control that takes the
 * pointer, is shown with all its containers, and whose clipped rectangle holds the pixel. Souris
 * keeps state between messages. appui records the captured control. relache clears the capture and
 * reports a click only for a left release inside that control that did not end a double-click.
 * mouvement handles a window drag (suivi_) and a still pointer (immobile_) before it reports a
 * hover. repondre_souris converts positions to twips, calls the core handlers and swallows their
 * exceptions.
 */
#include "entree/pointeur.h"

#include "parts/routeur.h"
#include "state/place.h"

#include <algorithm>
#include <cmath>

namespace dalmor::entree {

namespace {

// Overlap of two rectangles; when they do not overlap, the width or height is clamped to 0. For
// example, a spanning x 0..10 and b spanning x 20..30 give g 20 and d 10, so the width is max(0,
// -10) = 0.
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
    // Climbs the conteneur links until a control has none; if any link is hidden, the control
    // counts as hidden.
    for (std::optional<Controle> k = c; k; k = definition(*k).conteneur)
        if (!visibles[static_cast<size_t>(*k)])
            return false;
    return true;
}

// Whether a control answers the pointer itself rather than letting it through.
bool prend_le_pointeur(const DefinitionControle& d)
{
    // A control whose container is zone_texte never takes the pointer, so the hit falls to
    // zone_texte itself or to whatever lies below it.
    return d.actif && d.genre != Genre::Animation && d.conteneur != Controle::zone_texte;
}

// floor rather than a plain cast, so -0.5 becomes -1 instead of 0, and a pointer just left of or
// above the window is not counted as pixel 0.
Point entier(Position p) { return Point{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }

} // namespace

Visibles visibles_au_depart()
{
    // Indexed by each control's id; each entry starts from the table's own visible flag.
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
    // Recursive: the container's rectangle is already cut by its own containers, so a nested
    // control is clipped by every ancestor.
    return d.conteneur ? intersection(r, place_controle(*d.conteneur)) : r;
}

std::optional<Controle> controle_sous(Point p, const Visibles& visibles)
{
    // Later controls of the table lie above earlier ones, and a container's
    // children above it.
    const auto& table = table_controles();
    // Reverse order, so the first control found is the topmost one.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (prend_le_pointeur(*it) && montre(it->id, visibles) && place_controle(it->id).contient(p))
            return it->id;
    return std::nullopt;
}

Position position_logique(int x_appareil, int y_appareil, double echelle)
{
    // A non-positive scale is treated as 1 so the division never divides by zero or flips signs.
    // For example, (1280, 201) at 2.0 gives (640, 100.5).
    if (echelle <= 0)
        echelle = 1;
    return Position{x_appareil / echelle, y_appareil / echelle};
}

bool repondre_souris(Contexte& ctx, const ActionSouris& a)
{
    using G = ActionSouris::Genre;
    const double tpp = ctx.plateforme.twips_par_pixel();
    const auto twips = [tpp](double pixels) { return static_cast<float>(pixels * tpp); };
    try {
        switch (a.genre) {
        case G::Rien: return true;
        // Window positions in pixels are scaled by the platform's twips per pixel before the core
        // sees them.
        case G::AppuiPeau: Form_MouseDown(ctx, twips(a.position.x), twips(a.position.y)); return true;
        case G::SurvolPeau: survol_fenetre(ctx, twips(a.position.x), twips(a.position.y)); return true;
        case G::ClicControle: clic_controle(ctx, *a.controle); return true;
        case G::SurvolControle: survol_controle(ctx, *a.controle); return true;
        // Only the window can move itself, to a.coin, so false tells the caller to do it.
        case G::Deplacer: return false;
        }
    } catch (...) {
        // A handler that fails leaves the window as it is.
    }
    // Reached after a caught exception as well, so a failing handler still reports true.
    return true;
}

ActionSouris Souris::appui(Bouton b, Position p, bool double_clic, const Visibles& visibles)
{
    // Any new press ends a window follow.
    suivi_.reset();
    ActionSouris a;
    // The capture, bouton_capture_ and second_ stay as they were, so relache later ignores this
    // other button's release.
    if (capture_)
        return a; // another button while a control holds the pointer: that control's
    const std::optional<Controle> c = controle_sous(entier(p), visibles);
    if (c) {
        capture_ = c;
        bouton_capture_ = b;
        // Remembered so that the release ending a double-click gives no click.
        second_ = double_clic;
        return a;
    }
    // The second press of a double-click on the skin is dropped instead of reaching Form_MouseDown
    // again.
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
    // A release with no capture, or of a button other than the capturing one, changes nothing and
    // returns Rien.
    if (!capture_ || b != bouton_capture_)
        return a;
    const Controle c = *capture_;
    const bool second = second_;
    // The capture is cleared before the hit test, so a release away from the control still ends
    // the capture.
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
    // While following, coin is the screen point minus the grab offset. For example, screen (1130,
    // 655) minus prise (120, 450) gives (1010, 205).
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
        // Only a message at exactly the stored screen point with no button held is ignored; any
        // other message ends the still state for good.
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
    // bouton_capture_ and immobile_ are left as they are; bouton_capture_ is only read while
    // capture_ is set.
    capture_.reset();
    second_ = false;
    suivi_.reset();
}

} // namespace dalmor::entree
