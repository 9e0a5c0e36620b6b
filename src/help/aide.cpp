#include "aide.h"

#include "sortie.h"
#include "zones.h"

#include <optional>

namespace dalmor {

namespace {

QString en_qstring(std::string_view texte)
{
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

bool en_aide(const Contexte& ctx)
{
    return ctx.etat.mode_aide == 1;
}

void cacher_secteurs(Contexte& ctx)
{
    for (int i = 1; i <= 7; ++i)
        ctx.vue.montrer(image_secteur(i), false);
}

// How each source enters help mode: the exit hint it leaves on the home entry.
struct EntreeParSource {
    SourceAide source;
    std::string_view indication;
};
constexpr std::array<EntreeParSource, 2> entrees_par_source{{
    {SourceAide::BoutonAide, indication_bouton},
    {SourceAide::F1, indication_f1},
}};

// How each source leaves help mode: the two steps that differ between them.
struct SortieParSource {
    SourceAide source;
    bool cacher_zone_texte;
    bool cacher_secteurs;
};
constexpr std::array<SortieParSource, 3> sorties_par_source{{
    {SourceAide::BoutonAide, true, false},
    {SourceAide::F1, false, true},
    {SourceAide::Echap, false, false},
}};

// The elements with a pointer-move event and an entry of their own.
struct ElementAide {
    Controle controle;
    EntreeAide entree;
    bool se_montrer; // the lit help picture shows itself before writing
};
constexpr std::array<ElementAide, 6> elements_aide{{
    {Controle::button_aide, EntreeAide::button_aide, true},
    {Controle::Label_categorie, EntreeAide::Label_categorie, false},
    {Controle::label_numero, EntreeAide::label_numero, false},
    {Controle::List1, EntreeAide::List1, false},
    {Controle::Picture9, EntreeAide::Picture9, false},
    {Controle::zone_texte, EntreeAide::zone_texte, false},
}};

} // namespace

void afficher_aide(Contexte& ctx, EntreeAide entree, const QString& indication)
{
    const DefinitionAide& d = definition_aide(entree);
    if (d.accueil)
        ctx.vue.liste_vider();
    for (size_t i = 0; i < labels_aide.size(); ++i) {
        const TexteAide& t = d.textes[i];
        if (!t)
            continue;
        QString texte = en_qstring(*t);
        if (d.accueil && labels_aide[i] == Controle::label_descriptif)
            texte += QStringLiteral("\n\n") + indication;
        ctx.vue.legende(labels_aide[i], texte);
    }
}

void entrer_aide(Contexte& ctx, SourceAide source)
{
    // Esc has no way in: it takes the button's hint if ever asked to.
    std::string_view indication = indication_bouton;
    for (const auto& e : entrees_par_source)
        if (e.source == source)
            indication = e.indication;

    ctx.etat.mode_aide = 1;
    ctx.vue.pointeur(pointeur_aide);
    ctx.vue.montrer(Controle::button_aide, true);
    ctx.vue.montrer(Controle::zone_texte, true);
    afficher_aide(ctx, EntreeAide::aide_accueil, en_qstring(indication));
    cacher_secteurs(ctx);
}

void sortir_aide(Contexte& ctx, SourceAide source)
{
    const SortieParSource* s = &sorties_par_source.back();
    for (const auto& e : sorties_par_source)
        if (e.source == source)
            s = &e;

    ctx.vue.pointeur(pointeur_apres_aide);
    ctx.etat.mode_aide = 0;
    ctx.vue.montrer(Controle::button_aide, false);
    ctx.vue.liste_vider();
    for (Controle label : labels_aide)
        ctx.vue.legende(label, QString());
    if (s->cacher_zone_texte)
        ctx.vue.montrer(Controle::zone_texte, false);
    if (s->cacher_secteurs)
        cacher_secteurs(ctx);
}

void button_aide_Click(Contexte& ctx)
{
    if (en_aide(ctx))
        sortir_aide(ctx, SourceAide::BoutonAide);
    else
        entrer_aide(ctx, SourceAide::BoutonAide);
}

void aide_touche_fenetre(Contexte& ctx, int code, int /*shift: not looked at*/)
{
    if (code == touche_f1) {
        if (en_aide(ctx))
            sortir_aide(ctx, SourceAide::F1);
        else
            entrer_aide(ctx, SourceAide::F1);
    }
    // Tested on the same event after F1; F1 cannot also be Esc.
    if (code == touche_echap && en_aide(ctx))
        sortir_aide(ctx, SourceAide::Echap);
}

void survol_element(Contexte& ctx, Controle element)
{
    if (!en_aide(ctx))
        return;
    for (const auto& e : elements_aide) {
        if (e.controle != element)
            continue;
        if (e.se_montrer)
            ctx.vue.montrer(e.controle, true);
        afficher_aide(ctx, e.entree);
        return;
    }
}

void survol_fenetre(Contexte& ctx, float X, float Y)
{
    Vue& vue = ctx.vue;
    const bool aide = en_aide(ctx);
    const double tpp = ctx.plateforme.twips_par_pixel();
    const QPointF reelle = position_reelle(X, Y, tpp);
    const QPoint entiere = position_region(X, Y, tpp);

    // 1. The three button rectangles, the first that holds the pointer.
    if (zone_quitter().contient(reelle)) {
        vue.montrer(Controle::button_quitter, true);
        vue.montrer(Controle::button_minimize, false);
        if (aide) {
            vue.montrer(Controle::button_aide, true);
            afficher_aide(ctx, EntreeAide::zone_quitter);
        }
    } else if (zone_aide().contient(reelle)) {
        // The help picture writes its own entry once the pointer is over it.
        vue.montrer(Controle::button_quitter, false);
        vue.montrer(Controle::button_minimize, false);
        vue.montrer(Controle::button_aide, true);
    } else if (zone_minimiser().contient(reelle)) {
        vue.montrer(Controle::button_quitter, false);
        vue.montrer(Controle::button_minimize, true);
        vue.montrer(Controle::button_aide, false);
        if (aide) {
            vue.montrer(Controle::button_aide, true);
            afficher_aide(ctx, EntreeAide::zone_minimiser);
        }
    } else {
        vue.montrer(Controle::button_quitter, false);
        vue.montrer(Controle::button_minimize, false);
        if (aide) {
            vue.montrer(Controle::button_aide, true);
            afficher_aide(ctx, EntreeAide::aide_accueil, en_qstring(indication_bouton));
        } else {
            vue.montrer(Controle::button_aide, false);
        }
    }

    // 2. Explorer lens.
    if (dans(ctx.regions.zone_explorateur, entiere) && aide) {
        vue.montrer(Controle::button_aide, true);
        afficher_aide(ctx, EntreeAide::zone_explorateur);
    }

    // 3. Centre button.
    if (dans(ctx.regions.zone_bouton_central, entiere) && aide) {
        vue.montrer(Controle::button_aide, true);
        afficher_aide(ctx, EntreeAide::zone_bouton_central);
    }

    // 4. Sector under the pointer.
    chercher_secteur(ctx, entiere);

    // 5. Sector highlight, only in help mode.
    if (aide) {
        const int s = ctx.etat.secteur_touche;
        if (s >= 1 && s <= 7) {
            for (int i = 1; i <= 7; ++i)
                vue.montrer(image_secteur(i), i == s);
            afficher_aide(ctx, entree_secteur(s));
        } else {
            ctx.etat.secteur_touche = 8;
            cacher_secteurs(ctx);
        }
    }

    // 6. Nothing is under the pointer between events.
    ctx.etat.secteur_touche = 8;
}

} // namespace dalmor
