#pragma once
// Recording fake of the platform for tests: every effect is appended to
// `journal` as one line, and the answers of the platform are set by the test.

#include "platform/plateforme.h"

#include <QStringList>
#include <deque>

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
    QStringList journal;

    QString programme = QStringLiteral("/cd");
    QString lecteur = QStringLiteral("/");
    bool autre_instance = false;
    double tpp = 15.0;
    QSizeF ecran{1024 * 15.0, 768 * 15.0};
    bool compositeur = false;
    // Answers given to message boxes, in order; when empty: Ok, or Oui for Yes/No.
    std::deque<Reponse> reponses;

    QString dossier_programme() const override { return programme; }
    QString racine_lecteur() const override { return lecteur; }
    void jouer_son(const QString& chemin) override;
    void attendre_son(int limite_ms) override { journal << QStringLiteral("attendre %1").arg(limite_ms); }
    void ouvrir(const QString& cible, const QString& dossier_travail) override;
    Reponse message(const QString& texte, const QString& titre, Icone icone,
                    Boutons boutons) override;
    bool instance_precedente() override { return autre_instance; }
    double twips_par_pixel() const override { return tpp; }
    QSizeF ecran_twips() const override { return ecran; }
    bool composition() const override { return compositeur; }
    void terminer_processus() override { journal << QStringLiteral("fin"); }

    // The journal lines that start with the given word ("son", "ouvrir", ...).
    QStringList lignes(const QString& mot) const;
};

} // namespace dalmor
