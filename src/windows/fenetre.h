#pragma once
// The interface's one window on Windows: the machine-shaped Shapedform with
// its skin, its pictures, labels, list and banner, wired to the procedures of
// every subsystem. Pictures, labels and the banner are painted by the window
// itself over the skin; the list is a list box of the system's, drawn in the
// skin's look.

#include "demarrage/demarrage.h"
#include "entree/clavier.h"
#include "entree/pointeur.h"
#include "parts/parties.h"
#include "state/contexte.h"
#include "windows/acces_liste.h"
#include "windows/acces_msaa.h"
#include "windows/banniere_gdiplus.h"
#include "windows/gdi.h"
#include "windows/images.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace dalmor::windows {

using entree::ActionSouris;
using entree::Position;
using entree::Visibles;

class Fenetre : public Vue, public SourceAcces {
public:
    Fenetre(HINSTANCE instance, Plateforme& plateforme);
    ~Fenetre() override;

    // Start-up (the window's load). False when it ended the program.
    bool Form_Load(const Nombres& locale);
    HWND handle() const { return hwnd_; }

    // Vue
    void disposer(double twips_par_pixel) override;
    void montrer(Controle c, bool visible) override;
    bool est_visible(Controle c) const override;
    void legende(Controle c, const std::string& texte) override;
    std::string legende(Controle c) const override;
    void liste_vider() override;
    void liste_ajouter(const std::string& entree) override;
    void liste_focus() override;
    void liste_choisir(int rang) override;
    void minuterie_activer(Minuterie t, bool actif) override;
    bool minuterie_active(Minuterie t) const override;
    void minuterie_intervalle(Minuterie t, int ms) override;
    int minuterie_intervalle(Minuterie t) const override;
    void pointeur(Pointeur forme) override;
    void fenetre_appliquer_forme(const Region& forme) override;
    void fenetre_montrer() override;
    void fenetre_cacher() override;
    void fenetre_minimiser() override;
    void fenetre_fermer() override;
    void deplacer_fenetre() override;
    void banniere(const std::string& chemin) override;

    // SourceAcces
    const Contexte& contexte_lu() const override { return ctx_; }
    HWND fenetre() const override { return hwnd_; }
    HWND liste() const override { return liste_; }
    RECT sur_ecran(const Rectangle& r) const override;
    Point en_design(POINT ecran) const override;
    std::optional<Partie> partie_focalisee() const override;
    void activer_plus_tard(Partie p) override;
    const std::string& annonce() const override { return annonce_; }

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM w, LPARAM l);
    static LRESULT CALLBACK proc_liste(HWND h, UINT m, WPARAM w, LPARAM l);
    LRESULT message(UINT m, WPARAM w, LPARAM l);
    LRESULT message_liste(UINT m, WPARAM w, LPARAM l);

    // The window's messages, one handler each.
    LRESULT sur_peinture();
    LRESULT sur_curseur(WPARAM w, LPARAM l);
    LRESULT sur_mouvement(LPARAM l);
    LRESULT sur_sortie_pointeur();
    LRESULT sur_perte_capture(LPARAM l);
    LRESULT sur_activation(WPARAM w, LPARAM l);
    LRESULT sur_taille_ou_visibilite(UINT m, WPARAM w, LPARAM l);
    LRESULT sur_minuterie(WPARAM w, LPARAM l);
    LRESULT sur_mesure_entree(WPARAM w, LPARAM l);
    LRESULT sur_dessin_entree(WPARAM w, LPARAM l);
    LRESULT sur_commande(WPARAM w, LPARAM l);
    LRESULT sur_densite(WPARAM w, LPARAM l);
    LRESULT sur_fermeture();
    LRESULT sur_touche_relachee(UINT m, WPARAM w, LPARAM l);
    LRESULT sur_focus(UINT m, WPARAM w);
    // The list box's, before the system's own handling.
    LRESULT touche_liste(UINT m, WPARAM w, LPARAM l);
    bool peindre_liste_vide();
    LRESULT focus_liste(UINT m, WPARAM w, LPARAM l);
    // A press at `l` on the list box lands below its last entry.
    bool sous_les_entrees(LPARAM l) const;

    // Runs a handler of the interface; nothing escapes an event handler.
    template <typename F> void executer(F&& f);

    // Density: device pixels per design pixel, and what depends on it.
    void changer_echelle(double echelle);
    void charger_images();
    void creer_polices();
    HFONT police_liste() const;
    LPARAM hauteur_ligne(HWND h) const;
    void placer_liste();
    void appliquer_region();
    RECT en_appareil(const Rectangle& r) const;
    void invalider(const Rectangle& r);

    void peindre(HDC dc, const RECT& zone);
    void peindre_controle(HDC dc, const DefinitionControle& d);

    void souris(const ActionSouris& a);
    void appui(Bouton b, LPARAM l, bool double_clic);
    void relache(Bouton b, LPARAM l);
    Position position(LPARAM l) const;
    BoutonsTenus boutons_tenus() const;
    // A key pressed (WM_KEYDOWN's parameters), from the list box or the
    // window; true when the list box must not see it.
    bool touche_message(WPARAM w, LPARAM l, bool depuis_liste);
    // The focus left both the window and its list box for another window.
    void focus_perdu(HWND vers);

    // Keyboard focus over the machine's parts.
    void focaliser(Partie p);
    void maj_marque();
    void cacher_marque();

    // Screen readers: the objects that answer for the window and the list,
    // what is said away from the focus, and help mode turned on or off.
    LRESULT objet_accessible(HWND h, WPARAM w, LPARAM l);
    void annoncer(const std::string& texte);
    void suivre_aide();
    void signaler_focus();

    void dessiner_liste(const DRAWITEMSTRUCT& d);
    // The tool tip of a control that has one, while it is shown.
    void maj_infobulle(Controle c);
    void fermer();

    HINSTANCE instance_;
    Etat etat_;
    Regions regions_;
    Contexte ctx_;
    HWND hwnd_ = nullptr;
    HWND liste_ = nullptr;
    HWND infobulles_ = nullptr;
    WNDPROC proc_liste_systeme_ = nullptr;

    Visibles visibles_{};
    Visibles infobulles_ajoutees_{}; // the controls whose tool the tool tip knows
    std::array<std::string, nb_controles> legendes_{};
    std::array<int, nb_minuteries> intervalles_{};
    std::array<bool, nb_minuteries> actives_{};
    Pointeur pointeur_ = Pointeur::defaut;

    double echelle_ = 1.0;
    Image peau_;
    std::array<Image, nb_controles> images_;
    std::array<Image, nb_parties> marques_;
    std::array<PoliceGdi, nb_controles> polices_{};
    PinceauGdi fond_liste_;
    std::optional<Region> forme_;

    std::unique_ptr<BanniereGdiplus> banniere_;
    bool banniere_presente_ = false;

    entree::Souris souris_;
    entree::Clavier clavier_;
    Bouton bouton_appui_ = Bouton::Aucun;
    POINT prise_{};      // where the press being handled landed, in device pixels
    bool suivi_souris_ = false; // asked to hear when the pointer leaves

    std::optional<Partie> focus_peau_;
    bool focus_sur_liste_ = true; // where the focus goes back when the window is activated
    bool marque_visible_ = false;
    std::optional<Partie> marque_peinte_;

    bool fermee_ = false;
    // What screen readers hold of the window and of the list, made when
    // first asked for.
    AccesFenetre* acces_ = nullptr;
    AccesListe* acces_liste_ = nullptr;
    std::string annonce_;
    bool aide_lue_ = false; // help mode as the readers were last told
};

} // namespace dalmor::windows
