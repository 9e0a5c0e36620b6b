#include "vue_memoire.h"

namespace dalmor {

VueMemoire::VueMemoire()
{
    for (const auto& d : table_controles()) {
        visibles[idx(d.id)] = d.visible;
        legendes[idx(d.id)] = d.legende ? QString::fromUtf8(d.legende) : QString();
    }
    for (const auto& m : table_minuteries()) {
        actives[idx(m.id)] = m.actif;
        intervalles[idx(m.id)] = m.intervalle_ms;
    }
}

void VueMemoire::pointeur(int forme)
{
    forme_pointeur = forme;
    journal << QStringLiteral("pointeur %1").arg(forme);
}

void VueMemoire::fenetre_montrer()
{
    fenetre_visible = true;
    journal << QStringLiteral("montrer");
}

void VueMemoire::fenetre_cacher()
{
    fenetre_visible = false;
    journal << QStringLiteral("cacher");
}

void VueMemoire::fenetre_minimiser()
{
    fenetre_minimisee = true;
    journal << QStringLiteral("minimiser");
}

void VueMemoire::fenetre_fermer()
{
    fenetre_fermee = true;
    journal << QStringLiteral("fermer");
}

void VueMemoire::deplacer_fenetre()
{
    ++deplacements;
    journal << QStringLiteral("deplacer");
}

void VueMemoire::banniere(const QString& chemin)
{
    chemin_banniere = chemin;
    journal << QStringLiteral("banniere ") + chemin;
}

} // namespace dalmor
