#pragma once
// The platform of a real desktop, over Qt: sound, shell open, message boxes,
// the previous-instance test and the screen.

#include "formats/chemins.h"
#include "platform/passerelle_qt.h"
#include "platform/plateforme.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>

class QObject;
class QThread;

namespace dalmor {

class LecteurSon;

// Name of the instance lock of this user: an abstract local socket, which
// is no file and vanishes with the process that holds it.
QString nom_instance_par_defaut();

// The width, in pixels, a window needs for a window manager to show its
// whole title.
int largeur_pour_titre(const QString& titre);

class PlateformeQt : public Plateforme {
public:
    // `nom_instance` names the instance lock; tests pass their own so that
    // they never meet a running interface.
    explicit PlateformeQt(std::string dossier_executable = dossier_de_l_executable(),
                          QString nom_instance = nom_instance_par_defaut());
    ~PlateformeQt() override;

    std::string dossier_programme() const override { return programme_; }
    std::string racine_lecteur() const override { return lecteur_; }
    void jouer_son(const std::string& chemin) override;
    void attendre_son(int limite_ms) override;
    void ouvrir(const std::string& cible, const std::string& dossier_travail) override;
    Reponse message(const std::string& texte, const std::string& titre, Icone icone,
                    Boutons boutons) override;
    bool instance_precedente() override;
    void rendre_instance() override;
    double twips_par_pixel() const override;
    TailleReelle ecran_twips() const override;
    bool composition() const override;
    [[noreturn]] void terminer_processus() override;

    // Until liberer_sons, a cue asked for is only noted: the sound player and
    // what it brings are read and loaded after the window's first frame, and
    // the last cue asked for is heard then.
    void retenir_sons();
    void liberer_sons();

private:
    void envoyer_son();

    std::string programme_;
    std::string lecteur_;
    QString nom_instance_;
    // The sound player, loaded when the first sound is asked for, and its
    // thread; son_ is only touched on that thread, through contexte_son_.
    std::unique_ptr<QThread> fil_son_;
    std::unique_ptr<QObject> contexte_son_;
    std::unique_ptr<LecteurSon> son_;
    std::atomic<bool> son_fini_{true};  // nothing (more) to hear of the last cue
    std::atomic<unsigned> demande_{0};  // cues asked for
    unsigned jouee_ = 0;                // the cue the player plays (its thread only)
    QString fichier_son_;       // native path of the sound asked for last
    QElapsedTimer demande_son_; // since it was asked for
    bool sons_retenus_ = false;
    bool son_en_attente_ = false; // a cue asked for while they were held
    int verrou_ = -1;           // the instance lock's socket, held until the window goes
    bool autre_instance_ = false;
};

// The pointer shapes the window uses: 0 default arrow, 4 icon (a small square
// in a square, drawn here since Qt has none), 11 wait, 14 arrow with a
// question mark. Any other value gives the arrow.
QCursor curseur(int forme);

// Font substitutions for the faces the skin was designed with, taken from
// the free Liberation and DejaVu families. Call once after the application
// object exists and before any widget is created.
void installer_polices();

} // namespace dalmor
