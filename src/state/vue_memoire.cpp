#include "state/vue_memoire.h"

namespace dalmor {

VueMemoire::VueMemoire(QStringList* f) : fil(f)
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

void VueMemoire::noter(const QString& ligne)
{
    journal << ligne;
    if (fil)
        *fil << QStringLiteral("vue ") + ligne;
}

void VueMemoire::montrer(Controle c, bool visible)
{
    visibles[idx(c)] = visible;
    if (fil)
        *fil << QStringLiteral("vue montrer %1 %2").arg(QLatin1String(definition(c).nom)).arg(visible ? 1 : 0);
}

void VueMemoire::pointeur(Pointeur p)
{
    const int forme = static_cast<int>(p);
    forme_pointeur = forme;
    noter(QStringLiteral("pointeur %1").arg(forme));
}

void VueMemoire::fenetre_montrer()
{
    fenetre_visible = true;
    noter(QStringLiteral("montrer"));
}

void VueMemoire::fenetre_cacher()
{
    fenetre_visible = false;
    noter(QStringLiteral("cacher"));
}

void VueMemoire::fenetre_minimiser()
{
    fenetre_minimisee = true;
    noter(QStringLiteral("minimiser"));
}

void VueMemoire::fenetre_fermer()
{
    fenetre_fermee = true;
    noter(QStringLiteral("fermer"));
}

void VueMemoire::deplacer_fenetre()
{
    ++deplacements;
    noter(QStringLiteral("deplacer"));
}

void VueMemoire::banniere(const QString& chemin)
{
    chemin_banniere = chemin;
    noter(QStringLiteral("banniere ") + chemin);
}

} // namespace dalmor
