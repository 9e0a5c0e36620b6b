/*
 * Turns the interface's state and what the window shows into what an accessibility layer reports:
 * roles, names, descriptions, states, the part under a point and the spoken announcements. The
 * part table behind definition() drives it all. etat_lu decides which parts are present,
 * parties_lues puts those in focus order, and partie_lue_en picks one of them by its region or
 * box. Captions are tidied by simplifier and joined into sentences by phrase, paire and phrases.
 * Help mode changes most results: it empties descriptions, summaries and activation announcements,
 * and it turns focus announcements on.
 */
#include "parts/lecture.h"

#include "banners/banniere.h"
#include "catalogue/actions.h"
#include "formats/fiche.h"
#include "parts/focus.h"
#include "help/entrees_aide.h"
#include "shape/zones.h"
#include "state/place.h"
#include "state/touches.h"

#include "formats/texte.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace dalmor {

namespace {

using C = Controle;
using P = Partie;

// The banner on show: the rotation has moved index_pub on to the next one.
int banniere_montree(const Etat& etat)
{
    // index_pub is one past the banner shown, so index_pub 3 with nb_pub 4 gives banner 2. A
    // result outside 1..nb_pub gives 0, which callers read as no banner.
    const int montree = etat.index_pub - 1;
    return montree >= 1 && montree <= etat.nb_pub ? montree : 0;
}

// The panel's labels from top to bottom, as the control table places them.
std::vector<Controle> labels_fiche()
{
    std::vector<Controle> labels;
    for (const DefinitionControle& d : table_controles())
        if (d.conteneur == C::zone_texte && d.genre == Genre::Etiquette)
            labels.push_back(d.id);
    // The sort is stable, so labels with the same top edge keep the control table's order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](Controle a, Controle b) { return definition(a).haut < definition(b).haut; });
    return labels;
}

// Runs of blanks as one space, none at either end.
std::string simplifier(std::string_view texte)
{
    std::string r;
    bool blanc = false;
    // point_suivant moves i past one code point, so the slice from debut to i copies that point's
    // bytes as they are.
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t debut = i;
        if (est_blanc(point_suivant(texte, i))) {
            // A blank only marks a space as pending once some text has been kept, so leading
            // blanks vanish. Trailing blanks never reach a following character that would write
            // their space: "  a \t b  " gives "a b".
            blanc = !r.empty();
            continue;
        }
        if (blanc)
            r += ' ';
        blanc = false;
        r.append(texte.substr(debut, i - debut));
    }
    return r;
}

std::string caption(const Vue& vue, Controle c) { return simplifier(vue.legende(c)); }

// A sentence ends with its own stop, or gets one.
std::string phrase(const std::string& texte)
{
    if (texte.empty())
        return texte;
    const char fin = texte.back();
    // Only the last byte is tested for ASCII stops. The ellipsis is a multi-byte UTF-8 sequence,
    // so it is matched whole. "Tenez vos comptes" becomes "Tenez vos comptes.".
    if (fin == '.' || fin == '!' || fin == '?' || fin == ':' || texte.ends_with("\u2026"))
        return texte;
    return texte + '.';
}

// "a, b", or whichever of the two is not blank.
std::string paire(const std::string& a, const std::string& b)
{
    // If either side is empty, the concatenation is the other side, or "" when both are empty.
    if (a.empty() || b.empty())
        return a + b;
    return a + ", " + b;
}

// Skips empty pieces, makes each remaining piece a sentence and joins them with one space.
// {"Budget, Editions", "", "Shareware"} gives "Budget, Editions. Shareware."; a list of empty
// pieces gives "".
std::string phrases(std::initializer_list<std::string> morceaux)
{
    std::string p;
    for (const std::string& m : morceaux) {
        if (m.empty())
            continue;
        if (!p.empty())
            p += ' ';
        p += phrase(m);
    }
    return p;
}

// The category caption is only trimmed here, not collapsed by simplifier.
std::string titre_affiche(const Vue& vue) { return std::string(rogner(vue.legende(C::Label_categorie))); }

} // namespace

// Sectors, the centre button, the explorer, the banner, minimise and quit all fall to the default
// and are buttons.
Role role_partie(Partie p)
{
    switch (p) {
    case P::aide: return Role::Interrupteur;
    case P::liste: return Role::Liste;
    case P::categorie:
    case P::numero:
    case P::panneau: return Role::Etiquette;
    case P::drapeau: return Role::Image;
    default: return Role::Bouton;
    }
}

// Each case either returns its own name or breaks to nom_partie, which gives the table's name or
// "Rubrique" with the sector's category title.
std::string nom_lu(const Contexte& ctx, Partie p)
{
    const DefinitionPartie& d = definition(p);
    const Vue& vue = ctx.vue;
    switch (p) {
    case P::bouton_central:
        // The centre button takes its verb only while a category is chosen and type_action maps to
        // an action. The program name is simplified and left out when blank.
        if (ctx.etat.categorie_en_cours)
            if (const Action* a = action_du_type(ctx.etat.type_action)) {
                const std::string verbe = a->verbe;
                const std::string programme = simplifier(ctx.etat.nom_fiche);
                return programme.empty() ? verbe : verbe + ' ' + programme;
            }
        break;
    case P::liste:
        if (const std::string titre = titre_affiche(vue); !titre.empty())
            return "Liste : " + titre;
        break;
    case P::categorie:
        if (const std::string titre = titre_affiche(vue); !titre.empty())
            return "Catégorie affichée : " + titre;
        return "Catégorie affichée";
    case P::drapeau:
        if (std::string langue = langue_lue(vue); !langue.empty())
            return langue;
        break;
    case P::banniere:
        // Which one, and where it leads.
        if (const int n = banniere_montree(ctx.etat)) {
            // For example, n 2 and nb_pub 4 give "Bannière partenaire 2 sur 4", followed by " : "
            // and the target when cible_lue finds one.
            std::string nom = std::string(d.nom) + " " + std::to_string(n) + " sur " + std::to_string(ctx.etat.nb_pub);
            if (const std::string cible = cible_lue(cible_banniere_montree(ctx)); !cible.empty())
                nom += " : " + cible;
            return nom;
        }
        break;
    case P::numero:
        return "Numéro " + vue.legende(C::label_numero);
    case P::panneau:
        // Hidden, its labels hold the layout's own captions, not a record.
        if (vue.est_visible(C::zone_texte))
            if (std::string texte = texte_fiche(ctx); !texte.empty())
                return texte;
        break;
    default:
        break;
    }
    return nom_partie(d);
}

// The help entry's texts run parallel to labels_aide by index. The text at label_descriptif's
// position is returned, simplified. The result is empty for a part without an entry (the flag), in
// help mode, or when that text is absent.
std::string description_lue(const Contexte& ctx, Partie p)
{
    const DefinitionPartie& d = definition(p);
    if (!d.entree || en_aide(ctx.etat))
        return {};
    const DefinitionAide& aide = definition_aide(*d.entree);
    for (size_t i = 0; i < labels_aide.size(); ++i)
        if (labels_aide[i] == C::label_descriptif && aide.textes[i])
            return simplifier(*aide.textes[i]);
    return {};
}

// This covers the help switch and every part that role_partie leaves as a button.
std::string_view action_lue(Partie p)
{
    const Role r = role_partie(p);
    return r == Role::Bouton || r == Role::Interrupteur ? "Appuyer" : "";
}

namespace {

// Fields not set here keep EtatLu's defaults, so expose stays true for every part other than the
// four displays.
EtatLu etat_propre(const Contexte& ctx, Partie p)
{
    const Vue& vue = ctx.vue;
    const DefinitionPartie& d = definition(p);
    EtatLu e;
    if (d.zone == Zone::Secteur) {
        // Chosen and lit: help mode lights sectors under the pointer without
        // choosing them, and hides the chosen one.
        const Categorie* cat = categorie_du_secteur(d.secteur);
        // A sector is chosen only when it has a category, that category is current, its picture is
        // visible and help mode is off.
        e.choisi = cat && ctx.etat.categorie_en_cours == cat->numero && vue.est_visible(image_secteur(d.secteur))
                   && !en_aide(ctx.etat);
        return e;
    }
    switch (p) {
    case P::bouton_central:
        e.enfonce = vue.est_visible(C::bouton_rouge_on);
        // The button counts as pressed if the red "on" picture or any action's pressed picture is
        // visible.
        for (const Action& a : table_actions())
            e.enfonce = e.enfonce || vue.est_visible(a.enfoncee);
        break;
    case P::explorateur: e.enfonce = vue.est_visible(C::button_explore_on); break;
    case P::aide:
        e.allume = vue.est_visible(C::button_aide);
        e.coche = en_aide(ctx.etat);
        break;
    case P::minimiser:
    case P::quitter: e.allume = d.controle && vue.est_visible(*d.controle); break;
    case P::categorie: e.expose = !vue.legende(C::Label_categorie).empty(); break;
    case P::numero: e.expose = !vue.legende(C::label_numero).empty(); break;
    // The panel is exposed only when it is visible and its sentence is not empty.
    case P::panneau: e.expose = vue.est_visible(C::zone_texte) && !texte_fiche(ctx).empty(); break;
    case P::drapeau: e.expose = !langue_lue(vue).empty(); break;
    default: break;
    }
    return e;
}

} // namespace

EtatLu etat_lu(const Contexte& ctx, Partie p)
{
    EtatLu e = etat_propre(ctx, p);
    // A blank display that takes the focus in help mode is there, so that
    // its help can be reached; out of help mode it is not.
    e.focalisable = focalisable(p, en_aide(ctx.etat));
    // For example, a category display with an empty caption outside help mode is neither exposed
    // nor focusable, so it is left out of the tree.
    e.present = e.expose || e.focalisable;
    return e;
}

std::vector<Partie> parties_lues(const Contexte& ctx)
{
    std::vector<Partie> e;
    const auto ordre = ordre_focus();
    // The first pass follows the focus order. The second adds the table's other present parts, in
    // table order.
    for (Partie p : ordre)
        if (etat_lu(ctx, p).present)
            e.push_back(p);
    for (const DefinitionPartie& d : table_parties())
        if (std::find(ordre.begin(), ordre.end(), d.id) == ordre.end() && etat_lu(ctx, d.id).present)
            e.push_back(d.id);
    return e;
}

std::optional<Partie> partie_lue_en(const Contexte& ctx, Point point)
{
    // A sector's or a skin region's box holds bits of its neighbours: the
    // region itself decides, as it does for the pointer.
    const auto region = [&ctx](const DefinitionPartie& d) -> const std::optional<Region>* {
        if (d.zone == Zone::Secteur)
            return &ctx.regions.secteurs[static_cast<size_t>(d.secteur)];
        if (d.zone == Zone::Region)
            return &(ctx.regions.*d.region);
        return nullptr;
    };
    std::optional<Partie> r;
    long long aire = 0;
    for (Partie p : parties_lues(ctx)) {
        const Rectangle b = boite_partie(ctx, p);
        // The product is taken in long long so that width times height cannot overflow int.
        const long long a = static_cast<long long>(b.largeur) * b.hauteur;
        const std::optional<Region>* zone = region(definition(p));
        // A part whose region has not been built (an empty optional) falls back to its box.
        const bool dedans = zone && *zone ? (*zone)->contient(point) : b.contient(point);
        // The comparison is strict, so on equal areas the part found first in parties_lues wins.
        if (dedans && (!r || a < aire)) {
            r = p;
            aire = a;
        }
    }
    return r;
}

Rectangle boite_partie(const Contexte& ctx, Partie p)
{
    const DefinitionPartie& d = definition(p);
    switch (d.zone) {
    case Zone::Secteur: {
        // Sector slots start at 1 and the sector table at 0.
        const auto& sommets = table_secteurs()[static_cast<size_t>(d.secteur - 1)].sommets;
        int gauche = sommets[0].x, haut = sommets[0].y, droite = gauche, bas = haut;
        for (const Point& s : sommets) {
            gauche = std::min(gauche, s.x), haut = std::min(haut, s.y);
            droite = std::max(droite, s.x), bas = std::max(bas, s.y);
        }
        // Vertices are inclusive pixels, so x from 10 to 19 gives width 10.
        return {gauche, haut, droite - gauche + 1, bas - haut + 1};
    }
    case Zone::Region: {
        // The arrays hold left, top, right and bottom, with right and bottom taken as exclusive.
        // Any region part other than the centre button gets the explorer's box.
        const auto& b = p == P::bouton_central ? boite_bouton_central : boite_explorateur;
        return {b[0], b[1], b[2] - b[0], b[3] - b[1]};
    }
    case Zone::Rectangle: {
        // The bounds are inclusive; the box's edges are rounded.
        const RectangleZone& r = d.rectangle();
        const auto arrondi = [](double v) { return static_cast<int>(std::lround(v)); };
        // For example, x1 10.4 and x2 19.6 give left 10 and width lround(10.2), which is 10.
        return {arrondi(r.x1), arrondi(r.y1), arrondi(r.x2 + 1 - r.x1), arrondi(r.y2 + 1 - r.y1)};
    }
    case Zone::Controle: break;
    }
    // Controls are placed by their own layout, converted with the platform's twips per pixel.
    return place_controle(*d.controle, ctx.plateforme.twips_par_pixel());
}

std::string texte_fiche(const Contexte& ctx)
{
    const Vue& vue = ctx.vue;
    // The captions as the panel stacks them: name, author, description,
    // status, price.
    std::vector<std::string> l;
    for (Controle c : labels_fiche())
        l.push_back(caption(vue, c));
    // Padding to five entries lets fewer labels read as blanks instead of indexing past the end.
    l.resize(std::max<std::size_t>(l.size(), 5));
    // For example, "Budget" and "Editions" in the first two labels give "Budget, Editions." as the
    // first sentence.
    const std::string texte = phrases({paire(l[0], l[1]), l[2], paire(l[3], l[4])});
    // In help mode the labels carry help text, which is returned without the language.
    if (texte.empty() || en_aide(ctx.etat))
        return texte;
    return phrases({texte, langue_lue(vue)});
}

std::string resume_fiche(const Contexte& ctx)
{
    if (en_aide(ctx.etat))
        return {};
    const Vue& vue = ctx.vue;
    // The named labels are read directly, not by position, and the name is not part of the
    // summary.
    return phrases({caption(vue, C::label_auteur), caption(vue, C::label_descriptif),
                    paire(caption(vue, C::label_statut), caption(vue, C::label_prix)), langue_lue(vue)});
}

EntreeLue entree_lue(const Contexte& ctx, std::string_view texte, bool choisie)
{
    // Only the chosen entry gets the summary; every other entry has an empty description.
    return {simplifier(texte), choisie ? resume_fiche(ctx) : std::string()};
}

std::string annonce_aide(const Contexte& ctx)
{
    if (!en_aide(ctx.etat))
        return "Mode aide désactivé.";
    // For example, "Mode aide activé." followed by the panel's help sentences.
    return phrases({"Mode aide activé", texte_fiche(ctx)});
}

std::string annonce_focus(const Contexte& ctx, Partie p)
{
    // The panel is skipped because its own name already reads texte_fiche.
    if (!en_aide(ctx.etat) || p == P::panneau)
        return {};
    const std::string aide = texte_fiche(ctx);
    return aide.empty() ? aide : "Aide : " + aide;
}

std::string annonce_activation(const Contexte& ctx, Partie p)
{
    if (en_aide(ctx.etat))
        return {};
    switch (p) {
    case P::bouton_central:
    case P::liste:
        // The button's own name once a record is shown: its verb and program.
        if (ctx.etat.categorie_en_cours && action_du_type(ctx.etat.type_action))
            return nom_lu(ctx, P::bouton_central);
        return {};
    case P::banniere:
        if (banniere_montree(ctx.etat))
            if (const std::string cible = cible_lue(cible_banniere_montree(ctx)); !cible.empty())
                return "Ouverture de " + cible;
        return {};
    default: return {};
    }
}

std::string annonce_touche(const Contexte& ctx, Partie focus, int code, int shift)
{
    // Any Ctrl or Alt bit in shift silences the key.
    if (shift & (bit_ctrl | bit_alt))
        return {};
    // Enter announces on every part. Space announces on every part except the list, where it
    // presumably moves the selection.
    if (code == touche_entree || (code == touche_espace && focus != P::liste))
        return annonce_activation(ctx, focus);
    return {};
}

std::string cible_lue(std::string_view cible)
{
    std::string t = utf8_repare(rogner(cible));
    if (const std::size_t schema = t.find("://"); schema != std::string::npos) {
        t.erase(0, schema + 3);
        if (t.starts_with("www."))
            t.erase(0, 4);
        while (t.ends_with('/'))
            t.pop_back();
        return t;
    }
    // A file: its name, whichever separator its path uses.
    if (const std::size_t fin = t.find_last_of("\\/"); fin != std::string::npos && fin + 1 < t.size())
        t.erase(0, fin + 1);
    return t;
}

std::string langue_lue(const Vue& vue)
{
    // Each flag's picture is the other language's: the British flag is
    // french_flag_picture.
    if (vue.est_visible(C::french_flag_picture))
        return "Langue : anglais";
    if (vue.est_visible(C::english_flag_picture))
        return "Langue : français";
    return {};
}

} // namespace dalmor
