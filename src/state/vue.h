#pragma once
// What the interface's procedures may do to the window and its controls. The
// real window implements it with widgets; tests use VueMemoire.

#include "state/controles.h"
#include "state/etat.h"

#include <string>

namespace dalmor {

class Region;

// Text is UTF-8.

class Vue {
public:
    virtual ~Vue() = default;

    // Lays every control out on its design pixels for a screen of this many
    // twips per pixel (ajuster_controles).
    virtual void disposer(double twips_par_pixel) = 0;

    virtual void montrer(Controle c, bool visible) = 0;
    virtual bool est_visible(Controle c) const = 0;
    // Caption of a label.
    virtual void legende(Controle c, const std::string& texte) = 0;
    virtual std::string legende(Controle c) const = 0;

    // The file list List1.
    virtual void liste_vider() = 0;
    virtual void liste_ajouter(const std::string& entree) = 0;
    virtual void liste_focus() = 0;
    // Highlights entry `rang` as the current one, as the program's own doing:
    // not a user's choice, so no List1_Click follows.
    virtual void liste_choisir(int rang) = 0;

    virtual void minuterie_activer(Minuterie t, bool actif) = 0;
    virtual bool minuterie_active(Minuterie t) const = 0;
    virtual void minuterie_intervalle(Minuterie t, int ms) = 0;
    virtual int minuterie_intervalle(Minuterie t) const = 0;

    // Pointer shape of the window surface.
    virtual void pointeur(Pointeur forme) = 0;

    virtual void fenetre_appliquer_forme(const Region& forme) = 0;
    virtual void fenetre_montrer() = 0;
    virtual void fenetre_cacher() = 0;
    virtual void fenetre_minimiser() = 0;
    virtual void fenetre_fermer() = 0;
    // Moves the window with the pointer for the current press, until release.
    virtual void deplacer_fenetre() = 0;

    // Gives the animated banner view a file to show (full path, backslashes allowed).
    virtual void banniere(const std::string& chemin) = 0;
};

} // namespace dalmor
