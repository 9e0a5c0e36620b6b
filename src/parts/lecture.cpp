#include "parts/lecture.h"

#include "catalogue/actions.h"
#include "formats/fiche.h"
#include "help/entrees_aide.h"
#include "shape/zones.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace dalmor {

namespace {

using C = Controle;
using P = Partie;

// The banner on show: the rotation has moved index_pub on to the next one.
int banniere_montree(const Etat& etat)
{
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
    std::stable_sort(labels.begin(), labels.end(),
                     [](Controle a, Controle b) { return definition(a).haut < definition(b).haut; });
    return labels;
}

QString caption(const Vue& vue, Controle c) { return vue.legende(c).simplified(); }

// A sentence ends with its own stop, or gets one.
QString phrase(const QString& texte)
{
    if (texte.isEmpty())
        return texte;
    const QChar fin = texte.back();
    return fin == u'.' || fin == u'!' || fin == u'?' || fin == u':' || fin == u'\u2026' ? texte : texte + u'.';
}

// "a, b", or whichever of the two is not blank.
QString paire(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + QStringLiteral(", ") + b;
}

QString phrases(std::initializer_list<QString> morceaux)
{
    QStringList p;
    for (const QString& m : morceaux)
        if (!m.isEmpty())
            p << phrase(m);
    return p.join(u' ');
}

QString titre_affiche(const Vue& vue) { return vue.legende(C::Label_categorie).trimmed(); }

} // namespace

Role role_partie(Partie p)
{
    switch (p) {
    case P::liste: return Role::Liste;
    case P::categorie:
    case P::numero:
    case P::panneau: return Role::Etiquette;
    case P::drapeau: return Role::Image;
    default: return Role::Bouton;
    }
}

QString nom_lu(const Contexte& ctx, Partie p)
{
    const DefinitionPartie& d = definition(p);
    const Vue& vue = ctx.vue;
    switch (p) {
    case P::bouton_central:
        if (ctx.etat.categorie_en_cours)
            if (const Action* a = action_du_type(ctx.etat.type_action)) {
                const QString verbe = QString::fromUtf8(a->verbe);
                const QString programme = ctx.etat.nom_fiche.simplified();
                return programme.isEmpty() ? verbe : verbe + u' ' + programme;
            }
        break;
    case P::liste:
        if (const QString titre = titre_affiche(vue); !titre.isEmpty())
            return QStringLiteral("Liste : ") + titre;
        break;
    case P::categorie:
        if (const QString titre = titre_affiche(vue); !titre.isEmpty())
            return QStringLiteral("Catégorie affichée : ") + titre;
        return QStringLiteral("Catégorie affichée");
    case P::drapeau:
        if (const QString langue = langue_lue(vue); !langue.isEmpty())
            return langue;
        break;
    case P::banniere:
        if (const int n = banniere_montree(ctx.etat))
            return QStringLiteral("%1 %2 sur %3").arg(QString::fromUtf8(d.nom)).arg(n).arg(ctx.etat.nb_pub);
        break;
    case P::numero:
        return QStringLiteral("Numéro %1").arg(vue.legende(C::label_numero));
    case P::panneau:
        return texte_fiche(ctx);
    default:
        break;
    }
    return nom_partie(d);
}

QString description_lue(Partie p)
{
    const DefinitionPartie& d = definition(p);
    if (!d.entree)
        return {};
    const DefinitionAide& aide = definition_aide(*d.entree);
    for (size_t i = 0; i < labels_aide.size(); ++i)
        if (labels_aide[i] == C::label_descriptif && aide.textes[i])
            return QString::fromUtf8(aide.textes[i]->data(), static_cast<qsizetype>(aide.textes[i]->size()))
                .replace(u'\n', u' ')
                .simplified();
    return {};
}

EtatLu etat_lu(const Contexte& ctx, Partie p)
{
    const Vue& vue = ctx.vue;
    const DefinitionPartie& d = definition(p);
    EtatLu e;
    if (d.zone == Zone::Secteur) {
        // Chosen and lit: help mode lights sectors under the pointer without
        // choosing them, and hides the chosen one.
        const Categorie* cat = categorie_du_secteur(d.secteur);
        e.choisi = cat && ctx.etat.categorie_en_cours == cat->numero && vue.est_visible(image_secteur(d.secteur))
                   && !en_aide(ctx.etat);
        return e;
    }
    switch (p) {
    case P::bouton_central:
        e.enfonce = vue.est_visible(C::bouton_rouge_on);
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
    case P::categorie: e.expose = !vue.legende(C::Label_categorie).isEmpty(); break;
    case P::numero: e.expose = !vue.legende(C::label_numero).isEmpty(); break;
    case P::panneau: e.expose = vue.est_visible(C::zone_texte) && !texte_fiche(ctx).isEmpty(); break;
    case P::drapeau: e.expose = !langue_lue(vue).isEmpty(); break;
    default: break;
    }
    return e;
}

QRect boite_partie(Partie p)
{
    const DefinitionPartie& d = definition(p);
    switch (d.zone) {
    case Zone::Secteur: {
        QRect b;
        for (const QPoint& s : table_secteurs()[static_cast<size_t>(d.secteur - 1)].sommets)
            b |= QRect(s, QSize(1, 1));
        return b;
    }
    case Zone::Region: {
        const auto& b = p == P::bouton_central ? boite_bouton_central : boite_explorateur;
        return QRect(QPoint(b[0], b[1]), QPoint(b[2] - 1, b[3] - 1));
    }
    case Zone::Rectangle: {
        const Rectangle& r = d.rectangle();
        return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2 + 1, r.y2 + 1)).toRect();
    }
    case Zone::Controle: break;
    }
    // A control's design place, inside its containers.
    QRect boite;
    for (std::optional<Controle> c = d.controle; c; c = definition(*c).conteneur) {
        const DefinitionControle& dc = definition(*c);
        const QRect r(dc.gauche / twips_par_pixel_design, dc.haut / twips_par_pixel_design,
                      dc.largeur / twips_par_pixel_design, dc.hauteur / twips_par_pixel_design);
        boite = boite.isNull() ? r : boite.translated(r.topLeft());
    }
    return boite;
}

QString texte_fiche(const Contexte& ctx)
{
    const Vue& vue = ctx.vue;
    // The captions as the panel stacks them: name, author, description,
    // status, price.
    QStringList l;
    for (Controle c : labels_fiche())
        l << caption(vue, c);
    const QString texte = phrases({paire(l.value(0), l.value(1)), l.value(2), paire(l.value(3), l.value(4))});
    if (texte.isEmpty() || en_aide(ctx.etat))
        return texte;
    return phrases({texte, langue_lue(vue)});
}

QString resume_fiche(const Contexte& ctx)
{
    if (en_aide(ctx.etat))
        return {};
    const Vue& vue = ctx.vue;
    return phrases({caption(vue, C::label_auteur), paire(caption(vue, C::label_statut), caption(vue, C::label_prix)),
                    langue_lue(vue)});
}

QString langue_lue(const Vue& vue)
{
    // Each flag's picture is the other language's: the British flag is
    // french_flag_picture.
    if (vue.est_visible(C::french_flag_picture))
        return QStringLiteral("Langue : anglais");
    if (vue.est_visible(C::english_flag_picture))
        return QStringLiteral("Langue : français");
    return {};
}

} // namespace dalmor
