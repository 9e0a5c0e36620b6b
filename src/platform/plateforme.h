#pragma once
// Every effect that leaves the process goes through this one interface, so the
// whole interface can be driven in tests by a recording fake. Text is UTF-8.

#include <string>
#include <string_view>

namespace dalmor {

enum class Icone { Aucune, Avertissement, Erreur, Stop };
enum class Boutons { Ok, OuiNon };
enum class Reponse { Ok, Oui, Non };

// A size in real units (twips).
struct TailleReelle {
    double largeur = 0;
    double hauteur = 0;
    friend bool operator==(const TailleReelle&, const TailleReelle&) = default;
};

class Plateforme {
public:
    virtual ~Plateforme() = default;

    // The folder of the running program, as the media root: it ends with a
    // separator only when it is the root of a file system (a "drive root").
    virtual std::string dossier_programme() const = 0;
    // The mount point of the file system holding the program folder, ending
    // with a separator (what the CD calls the drive root, such as E:\).
    virtual std::string racine_lecteur() const = 0;

    // Plays a wave file in the background; the newest request wins; a missing
    // or unreadable file is silence. The path may use backslashes.
    virtual void jouer_son(const std::string& chemin) = 0;
    // Lets the sound asked for last be heard to its end before going on: waits
    // no longer than its own length, never more than `limite_ms`, and not at
    // all when nothing can be heard (no file, no audio device). Events and
    // timers go on meanwhile.
    virtual void attendre_son(int limite_ms) = 0;

    // Opens a target with its default action, without waiting. Never through a
    // shell command line. The path may use backslashes; URLs pass unchanged.
    virtual void ouvrir(const std::string& cible, const std::string& dossier_travail) = 0;

    // Modal message box. A carriage return in the text is a line break. An
    // empty title means the application's own, "Dalmor".
    virtual Reponse message(const std::string& texte, const std::string& titre, Icone icone,
                            Boutons boutons) = 0;

    // True when another instance of the interface runs in this user session.
    virtual bool instance_precedente() = 0;
    // Gives up this instance's claim for good (the window is gone): a start
    // from now on opens a new interface, though this process lives on a
    // moment longer (its exit cue playing out).
    virtual void rendre_instance() = 0;

    // Screen metrics: twips per pixel (1440 / logical DPI), the same on both
    // axes, and the screen size in twips.
    virtual double twips_par_pixel() const = 0;
    virtual TailleReelle ecran_twips() const = 0;
    // True when a compositing manager draws the windows of the desktop: a
    // window may then have soft, translucent edges.
    virtual bool composition() const = 0;

    // Ends the process at once, without closing the window the normal way.
    virtual void terminer_processus() = 0;
};

} // namespace dalmor
