#pragma once
// Recording fake of the platform for tests: every effect is appended to
// `journal` as one line, and the answers of the platform are set by the test.

#include "platform/plateforme.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace dalmor {

class PlateformeEnregistreuse : public Plateforme {
public:
    // Journal lines:
    //   "son <path>"                       jouer_son
    //   "attendre <ms>"                    attendre_son, with its limit
    //   "ouvrir <target> | <workdir>"      ouvrir
    //   "message <icon> | <title> | <text>" (icon: aucune, avertissement, erreur, stop;
    //                                       buttons OuiNon adds " | oui-non")
    //   "fin"                              terminer_processus
    std::vector<std::string> journal;

    std::string programme = "/cd";
    std::string lecteur = "/";
    bool autre_instance = false;
    // The journal's length when rendre_instance was called: what came before
    // it happened while this instance still held its claim.
    std::optional<std::size_t> instance_rendue;
    double tpp = 15.0;
    TailleReelle ecran{1024 * 15.0, 768 * 15.0};
    bool compositeur = false;
    // Answers given to message boxes, in order; when empty: Ok, or Oui for Yes/No.
    std::deque<Reponse> reponses;

    std::string dossier_programme() const override { return programme; }
    std::string racine_lecteur() const override { return lecteur; }
    void jouer_son(const std::string& chemin) override;
    void attendre_son(int limite_ms) override { journal.push_back("attendre " + std::to_string(limite_ms)); }
    void ouvrir(const std::string& cible, const std::string& dossier_travail) override;
    Reponse message(const std::string& texte, const std::string& titre, Icone icone,
                    Boutons boutons) override;
    bool instance_precedente() override { return autre_instance; }
    void rendre_instance() override { instance_rendue = journal.size(); }
    double twips_par_pixel() const override { return tpp; }
    TailleReelle ecran_twips() const override { return ecran; }
    bool composition() const override { return compositeur; }
    void terminer_processus() override { journal.push_back("fin"); }

    // The journal lines that start with the given word ("son", "ouvrir", ...).
    std::vector<std::string> lignes(const std::string& mot) const;
};

} // namespace dalmor
