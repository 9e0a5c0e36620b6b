#pragma once
// The interface's one window: the skinned, machine-shaped Shapedform with its
// 34 controls and three timers, wired to the procedures of every subsystem.

#include "access/fenetre_accessible.h"
#include "entree/clavier.h"
#include "entree/pointeur.h"
#include "state/contexte.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QListWidget;
class QTimer;

namespace dalmor {

class ListeFichiers;
class MarqueFocus;
class VueBanniere;
struct ControlesFenetre;

class Shapedform : public QWidget, public Vue, public FenetreAccessible {
public:
    explicit Shapedform(Plateforme& plateforme, Reglages reglages = {}, QWidget* parent = nullptr);
    ~Shapedform() override;

    // Start-up (the window's load). False when it ended the program.
    bool Form_Load();

    Contexte& contexte() { return ctx_; }
    Etat& etat() { return etat_; }
    Regions& regions() { return regions_; }
    QWidget* controle(Controle c) const { return controles_[static_cast<size_t>(c)]; }
    QListWidget* liste() const;
    QTimer* minuterie(Minuterie t) const { return minuteries_[static_cast<size_t>(t)]; }
    int forme_pointeur() const { return forme_pointeur_; }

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

    // The window's key handler (key preview): key code and shift bits.
    void Form_KeyDown(int code, int shift);

    // FenetreAccessible
    const Contexte& contexte_lu() const override { return ctx_; }
    QWidget* widget_liste() const override;
    int entree_choisie() const override;
    std::optional<Partie> partie_focalisee() const override;
    void activer_partie(Partie p) override;
    void focaliser_partie(Partie p) override;
    // The part the focus mark is drawn round, if any.
    std::optional<Partie> partie_marquee() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    // Tab and Shift+Tab, from the window or any of its controls.
    bool focusNextPrevChild(bool suivant) override;

private:
    // A key pressed in the list or on the window: the core decides who hears
    // it; true when the list must not see it.
    bool touche(QKeyEvent* e, bool depuis_liste);
    void touche_relachee(QKeyEvent* e);
    // Takes the controls built from the table and wires their events and the timers.
    void brancher(ControlesFenetre controles);
    void peindre(qreal dpr);
    void appliquer_forme();
    void curseur_de_peau(QPoint position);
    // What the input layer answers to a pointer's event, carried out; the
    // shown state of every control, and a position in window pixels.
    void souris(const entree::ActionSouris& a);
    entree::Visibles visibles() const;
    entree::Position position(const QWidget* w, QPointF p) const;
    void survoler(Controle c);
    // Runs a handler of the interface; nothing escapes an event handler.
    template <typename F> void executer(F&& f);
    // The keyboard moves the focus to the part; the mark shows.
    void focaliser(Partie p);
    void maj_marque();
    void cacher_marque();

    Etat etat_;
    Regions regions_;
    Contexte ctx_;
    std::array<QWidget*, nb_controles> controles_{};
    std::array<QTimer*, nb_minuteries> minuteries_{};
    std::array<int, nb_minuteries> intervalles_{};
    std::array<bool, nb_minuteries> actives_{};
    entree::Clavier clavier_;
    ListeFichiers* liste_ = nullptr;
    VueBanniere* banniere_ = nullptr;
    QPixmap peau_;
    qreal dpr_peinte_ = 0;
    // Drawn with the skin's alpha (a compositor runs), else opaque and clipped.
    bool translucide_ = false;
    QRegion forme_;           // the outline, in window pixels
    QRegion forme_appareil_;  // the same in device pixels, finer above scale 1
    QRegion forme_touchee_;   // drawn with alpha: the pixels the skin touches, in device pixels
    // The pointer's story from a press to its release, and the window
    // following it.
    entree::Souris souris_;
    // Until the first frame, the banner asked for waits (see banniere()).
    bool premiere_image_ = false;
    std::optional<std::string> banniere_en_attente_;
    int forme_pointeur_ = 0;
    QPoint prise_; // pointer position within the window when the press began
    // The painted part that has the focus while the window itself has it.
    std::optional<Partie> focus_peau_;
    // The focus mark shows once the keyboard moved the focus, until the next press of the pointer.
    bool marque_visible_ = false;
    MarqueFocus* marque_ = nullptr;
    QMetaObject::Connection suivi_focus_;
    Qt::MouseButton bouton_appui_ = Qt::NoButton; // of the press being handled
};

} // namespace dalmor
