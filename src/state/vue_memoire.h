#pragma once
// An in-memory Vue for tests of the procedures: it holds what the window would
// show and records the window-level requests in `journal`.

#include "state/vue.h"

#include <array>
#include <string>
#include <vector>

namespace dalmor {

class VueMemoire : public Vue {
public:
    // Every control and timer in its design state; `fil`: see below.
    explicit VueMemoire(std::vector<std::string>* fil = nullptr);

    std::array<bool, nb_controles> visibles{};
    std::array<std::string, nb_controles> legendes;
    std::vector<std::string> liste;
    int liste_choisie = -1; // the highlighted entry, -1 for none
    std::array<bool, nb_minuteries> actives{};
    std::array<int, nb_minuteries> intervalles{};
    int forme_pointeur = 0;
    bool forme_appliquee = false;
    bool fenetre_visible = false;
    bool fenetre_minimisee = false;
    bool fenetre_fermee = false;
    int focus_liste = 0;           // how many times List1 was given the focus
    int deplacements = 0;          // how many window moves were started
    std::string chemin_banniere;
    // "disposer T", "montrer", "cacher", "minimiser", "fermer", "deplacer", "pointeur N", "banniere P"
    std::vector<std::string> journal;
    // When set, every request, a control's visibility included ("vue montrer
    // NAME 1|0"), is also written here as "vue " + its journal line: pointed at
    // the platform's journal, one list shows the order of what is seen and heard.
    std::vector<std::string>* fil = nullptr;

    void disposer(double twips_par_pixel) override;
    void montrer(Controle c, bool visible) override;
    bool est_visible(Controle c) const override { return visibles[idx(c)]; }
    void legende(Controle c, const std::string& texte) override { legendes[idx(c)] = texte; }
    std::string legende(Controle c) const override { return legendes[idx(c)]; }
    void liste_vider() override
    {
        liste.clear();
        liste_choisie = -1;
    }
    void liste_ajouter(const std::string& entree) override { liste.push_back(entree); }
    void liste_focus() override { ++focus_liste; }
    void liste_choisir(int rang) override { liste_choisie = rang; }
    void minuterie_activer(Minuterie t, bool actif) override { actives[idx(t)] = actif; }
    bool minuterie_active(Minuterie t) const override { return actives[idx(t)]; }
    void minuterie_intervalle(Minuterie t, int ms) override { intervalles[idx(t)] = ms; }
    int minuterie_intervalle(Minuterie t) const override { return intervalles[idx(t)]; }
    void pointeur(Pointeur forme) override;
    void fenetre_appliquer_forme(const Region&) override { forme_appliquee = true; }
    void fenetre_montrer() override;
    void fenetre_cacher() override;
    void fenetre_minimiser() override;
    void fenetre_fermer() override;
    void deplacer_fenetre() override;
    void banniere(const std::string& chemin) override;

private:
    void noter(const std::string& ligne);
    static size_t idx(Controle c) { return static_cast<size_t>(c); }
    static size_t idx(Minuterie t) { return static_cast<size_t>(t); }
};

} // namespace dalmor
