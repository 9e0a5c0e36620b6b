#include "catalogue/catalogue.h"

#include "catalogue/actions.h"
#include "formats/arbre_media.h"
#include "formats/fiche.h"
#include "state/medias.h"
#include "state/sortie.h"

#include "formats/chemins.h"
#include "formats/fichiers.h"
#include "platform/ouverture.h"

#include <limits>

namespace dalmor {

namespace {

using C = Controle;

// The whole catalogue file of the current category, or nothing when no
// category was chosen or the file cannot be read. Read at once: the record
// lookup scans it from the start on every call.
std::optional<std::string> lire_catalogue(const Etat& etat)
{
    if (!etat.categorie_en_cours)
        return std::nullopt;
    return lire_fichier(chemin_natif(etat.chemin_txt + nom_catalogue(*etat.categorie_en_cours)),
                        arbre_media::taille_catalogue_max);
}

void montrer_fiche(Contexte& ctx, const FicheAffichee& f)
{
    Vue& vue = ctx.vue;
    Etat& etat = ctx.etat;
    vue.legende(C::label_nomdusoft, f.nom);
    vue.legende(C::label_auteur, f.auteur);
    vue.legende(C::label_statut, f.statut);
    vue.legende(C::label_prix, f.prix);
    for (const Action& a : table_actions())
        vue.montrer(a.pictogramme, a.type_action == f.type_action);
    etat.type_action = f.type_action;
    vue.montrer(C::french_flag_picture, f.french_flag_picture);
    vue.montrer(C::english_flag_picture, f.english_flag_picture);
    etat.chemin_brut = f.chemin_brut;
    etat.chemin_relatif = f.chemin_relatif;
    etat.chemin_lancement = f.chemin_lancement;
    etat.nom_fiche = f.nom;
    vue.legende(C::label_descriptif, f.descriptif);
}

// The record of entry `index`; the empty record when it cannot be found.
void afficher_entree(Contexte& ctx, std::int64_t index)
{
    FicheAffichee fiche;
    try {
        if (const std::optional<std::string> contenu = lire_catalogue(ctx.etat))
            if (const std::optional<ArticlesFiche> articles = trouver_fiche(*contenu, index))
                fiche = composer_fiche(*articles, ctx.plateforme.dossier_programme());
    } catch (...) {
        fiche = FicheAffichee{};
    }
    montrer_fiche(ctx, fiche);
}

} // namespace

void choisir_categorie(Contexte& ctx, int k)
{
    const Categorie* cat = categorie_du_secteur(k);
    if (!cat)
        return;
    try {
        for (int i = 1; i <= 7; ++i)
            ctx.vue.montrer(image_secteur(i), i == k);
        son_tick(ctx);
        ctx.vue.legende(C::Label_categorie, cat->titre);
        ctx.etat.categorie_en_cours = cat->numero;
        charger_liste(ctx);
        ctx.etat.index_fiche = 0;
        afficher_fiche(ctx);
        ctx.vue.liste_focus();
    } catch (...) {
    }
}

void charger_liste(Contexte& ctx)
{
    ctx.vue.liste_vider();
    ctx.etat.chemin_txt = chemin_media(ctx.plateforme, arbre_media::dossier_catalogues);
    try {
        if (const std::optional<std::string> contenu = lire_catalogue(ctx.etat))
            for (const std::string& nom : noms_entrees(*contenu))
                ctx.vue.liste_ajouter(nom);
    } catch (...) {
    }
}

void afficher_fiche(Contexte& ctx) { afficher_entree(ctx, ctx.etat.index_fiche); }

void List1_Click(Contexte& ctx, int index)
{
    // -1: the list lost its selection (it was emptied); not a user's choice.
    if (index < 0)
        return;
    son_tick(ctx);
    ctx.vue.montrer(C::zone_texte, true);
    // Entries past the 16-bit index are still shown; the index then holds -1,
    // which no entry answers to.
    ctx.etat.index_fiche = index <= std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(index) : int16_t(-1);
    afficher_entree(ctx, index);
}

void List1_KeyDown(Contexte& ctx, int code, int shift)
{
    if (est_alt_f4(code, shift)) {
        sortie_interface(ctx);
        return;
    }
    if (code == touche_entree && !en_aide(ctx.etat)) {
        son_tick2(ctx);
        lancer_fichier(ctx.plateforme, ctx.etat.chemin_lancement);
    }
}

void List1_DblClick(Contexte& ctx) { lancer_fichier(ctx.plateforme, ctx.etat.chemin_lancement); }

void action_bouton_central(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    Vue& vue = ctx.vue;
    if (!etat.categorie_en_cours) {
        son_tick2(ctx);
        lancer_fichier(ctx.plateforme, etat.chemin_lancement);
        vue.montrer(C::bouton_rouge_on, true);
        vue.minuterie_activer(Minuterie::Timer2, true);
        return;
    }
    // type_action 0 (no record could be read) and any other value: nothing.
    const Action* a = action_du_type(etat.type_action);
    if (!a)
        return;
    if (a->enfoncee_avant)
        vue.montrer(a->enfoncee, true);
    son_tick2(ctx);
    lancer_fichier(ctx.plateforme, etat.chemin_lancement);
    if (!a->enfoncee_avant)
        vue.montrer(a->enfoncee, true);
    vue.minuterie_activer(Minuterie::Timer2, true);
    vue.montrer(a->pictogramme, false);
}

void retablir_bouton(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    Vue& vue = ctx.vue;
    const Action* a = action_du_type(etat.type_action);
    // An unknown kind (no reader writes one) leaves the timer ticking.
    if (etat.categorie_en_cours && !a && etat.type_action != 0)
        return;
    // Every pressed picture goes, not only the one of the present kind: a
    // category or an entry chosen since the press changes the kind, and a
    // pressed picture left up would cover the button for good.
    for (const Action& b : table_actions())
        vue.montrer(b.enfoncee, false);
    vue.montrer(C::bouton_rouge_on, false);
    if (etat.categorie_en_cours && a)
        vue.montrer(a->pictogramme, true);
    vue.minuterie_activer(Minuterie::Timer2, false);
}

} // namespace dalmor
