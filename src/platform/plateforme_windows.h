#pragma once
// The platform of a Windows desktop, over the system's own services: sounds
// through the wave player of winmm, targets opened by the shell, message
// boxes of user32, a named mutex for the previous-instance test and the
// screen's metrics. The core's strings are UTF-8; they become UTF-16 here,
// at the edge.

#include "formats/chemins.h"
#include "platform/plateforme.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dalmor {

// UTF-8 to UTF-16 (a byte that is no UTF-8 becomes U+FFFD), and back.
std::wstring large(std::string_view utf8);
std::string etroit(std::wstring_view utf16);

// A message box's text: the core breaks lines with a carriage return, alone
// or before a line feed (a line feed alone is taken too); the box is given
// each break as CR LF.
std::wstring texte_de_message(std::string_view texte);
// The box's title: the application's own, "Dalmor", when none is given.
std::wstring titre_de_message(std::string_view titre);
// The style flags of MessageBoxW for these icon and buttons.
unsigned style_de_message(Icone icone, Boutons boutons);

// A sound cue as the player gets it: the wave file's full native path and
// how long it plays. Nothing for a file the player must not be given:
// missing, no plain file, beyond the size cap, or whose header is cut short
// or lies (the player would wait for bytes that never come).
struct SonJouable {
    std::wstring chemin;
    int duree_ms = 0;
    // The whole file, read once: the player plays it from memory, so that a
    // slow or pulled disc never stalls the system's sound code.
    std::string octets;
};
std::optional<SonJouable> son_jouable(std::string_view chemin);

// Name of the instance mutex: one per user session (the session's own
// namespace), and per user within it.
std::wstring nom_instance_par_defaut();

class PlateformeWindows : public Plateforme {
public:
    // `nom_instance` names the instance mutex; tests pass their own so that
    // they never meet a running interface.
    explicit PlateformeWindows(std::string dossier_executable = dossier_de_l_executable(),
                               std::wstring nom_instance = nom_instance_par_defaut());
    ~PlateformeWindows() override;
    PlateformeWindows(const PlateformeWindows&) = delete;
    PlateformeWindows& operator=(const PlateformeWindows&) = delete;

    // The window (an HWND) that owns the message boxes and the shell's
    // launches, once it exists; none before.
    void fenetre(void* hwnd) { fenetre_ = hwnd; }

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

    // The player's state, shared with its thread.
    struct Son;

private:
    std::string programme_;
    std::string lecteur_;
    std::wstring nom_instance_;
    std::shared_ptr<Son> son_;
    void* fenetre_ = nullptr;
    void* verrou_ = nullptr; // the instance mutex, held until the window goes
    bool autre_instance_ = false;
};

} // namespace dalmor
