/*
 * Keeps the view's state in plain fields that tests read directly. The constructor starts every
 * control and timer in its design state. Each window-level request sets its field and goes through
 * noter, which appends to journal and also to fil when one is set. A control's visibility change
 * writes only to fil, never to journal.
 */
#include "state/vue_memoire.h"

#include <cstdio>

namespace dalmor {

VueMemoire::VueMemoire(std::vector<std::string>* f) : fil(f)
{
    for (const auto& d : table_controles()) {
        visibles[idx(d.id)] = d.visible;
        // A control with no caption in the table starts with an empty one.
        legendes[idx(d.id)] = d.legende ? d.legende : "";
    }
    for (const auto& m : table_minuteries()) {
        actives[idx(m.id)] = m.actif;
        intervalles[idx(m.id)] = m.intervalle_ms;
    }
}

void VueMemoire::disposer(double twips_par_pixel)
{
    char nombre[32];
    // %g keeps at most six significant digits and drops trailing zeros, so 15.0 is noted as
    // "disposer 15".
    std::snprintf(nombre, sizeof nombre, "%g", twips_par_pixel);
    noter(std::string("disposer ") + nombre);
}

void VueMemoire::noter(const std::string& ligne)
{
    journal.push_back(ligne);
    if (fil)
        fil->push_back("vue " + ligne);
}

void VueMemoire::montrer(Controle c, bool visible)
{
    visibles[idx(c)] = visible;
    // Unlike the window requests, this line goes to fil only, so journal stays a record of
    // window-level requests.
    if (fil)
        fil->push_back(std::string("vue montrer ") + definition(c).nom + (visible ? " 1" : " 0"));
}

void VueMemoire::pointeur(Pointeur p)
{
    const int forme = static_cast<int>(p);
    forme_pointeur = forme;
    noter("pointeur " + std::to_string(forme));
}

void VueMemoire::fenetre_montrer()
{
    fenetre_visible = true;
    noter("montrer");
}

void VueMemoire::fenetre_cacher()
{
    fenetre_visible = false;
    noter("cacher");
}

void VueMemoire::fenetre_minimiser()
{
    fenetre_minimisee = true;
    noter("minimiser");
}

void VueMemoire::fenetre_fermer()
{
    fenetre_fermee = true;
    noter("fermer");
}

void VueMemoire::deplacer_fenetre()
{
    ++deplacements;
    noter("deplacer");
}

void VueMemoire::banniere(const std::string& chemin)
{
    chemin_banniere = chemin;
    noter("banniere " + chemin);
}

} // namespace dalmor
