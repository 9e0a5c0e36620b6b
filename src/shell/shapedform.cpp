#include "shell/shapedform.h"

#include "access/acces.h"
#include "entree/clavier.h"
#include "entree/minuteries.h"
#include "entree/pointeur.h"
#include "parts/focus.h"
#include "shell/marque_focus.h"

#include "banners/banniere.h"
#include "banners/vue_banniere.h"
#include "catalogue/catalogue.h"
#include "help/aide.h"
#include "parts/lecture.h"
#include "parts/routeur.h"
#include "platform/fenetre_systeme.h"
#include "platform/plateforme_qt.h"
#include "shape/deplacement.h"
#include "shape/explorateur.h"
#include "shell/art/art.h"
#include "shell/art/art_inclus.h"
#include "shell/clavier.h"
#include "demarrage/demarrage.h"
#include "demarrage/disposition.h"
#include "shell/fabrique.h"
#include "shell/habillage.h"
#include "state/sortie.h"
#include "state/touches.h"
#include "platform/passerelle_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace dalmor {

namespace {

// The toolkit's mouse buttons as the procedures know them.
Bouton bouton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::NoButton: return Bouton::Aucun;
    case Qt::LeftButton: return Bouton::Gauche;
    case Qt::RightButton: return Bouton::Droit;
    case Qt::MiddleButton: return Bouton::Milieu;
    default: return Bouton::Autre;
    }
}

BoutonsTenus boutons(Qt::MouseButtons tenus)
{
    BoutonsTenus r;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (tenus.testFlag(b))
            r = r | bouton(b);
    if (tenus & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        r = r | Bouton::Autre;
    return r;
}

} // namespace

Shapedform::Shapedform(Plateforme& plateforme, Reglages reglages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ctx_{etat_, *this, plateforme, regions_, std::move(reglages)}
{
    installer_acces();
    setWindowTitle(QStringLiteral("Dalmor"));
    setWindowIcon(QIcon(QPixmap::fromImage(peindre_icone())));
    translucide_ = plateforme.composition();
    setAttribute(Qt::WA_TranslucentBackground, translucide_);
    setFixedSize(800, 600);
    setMouseTracking(true);
    // The skin never takes the keyboard from the list; with no focused child
    // the window itself still gets the keys.
    setFocusPolicy(Qt::NoFocus);
    // A held key reaches the window as its own presses and one release.
    repetition_sans_relache();
    brancher(creer_controles(this, this));
    marque_ = new MarqueFocus(this);
    suivi_focus_ = connect(qApp, &QApplication::focusChanged, this, [this] {
        maj_marque();
        acces_focus(this);
    });
    disposer(twips_par_pixel_design);
    peindre(devicePixelRatioF());
}

Shapedform::~Shapedform()
{
    // The controls go after this window's state, and their focus with them.
    disconnect(suivi_focus_);
    acces_fin(this);
}

QListWidget* Shapedform::liste() const { return liste_; }

void Shapedform::brancher(ControlesFenetre controles)
{
    controles_ = controles.widgets;
    liste_ = controles.liste;
    banniere_ = controles.banniere;
    connect(liste_, &QListWidget::itemSelectionChanged, this, [this] {
        if (liste_->remplissage)
            return;
        const auto choisis = liste_->selectedItems();
        if (choisis.isEmpty())
            return;
        QListWidgetItem* choisi = choisis.first();
        const int rang = liste_->row(choisi);
        executer([&] { List1_Click(ctx_, rang); });
        // A reader moving through the list hears, with the entry, enough of
        // its record to choose it without leaving the list.
        choisi->setData(Qt::AccessibleDescriptionRole, qs(resume_fiche(ctx_)));
    });
    liste_->double_clic = [this] { executer([&] { List1_DblClick(ctx_); }); };
    for (const auto& m : table_minuteries()) {
        auto* t = new QTimer(this);
        t->setInterval(m.intervalle_ms);
        intervalles_[static_cast<size_t>(m.id)] = m.intervalle_ms;
        const Minuterie id = m.id;
        connect(t, &QTimer::timeout, this, [this, id] { executer([&] { entree::minuterie_ecoulee(ctx_, id); }); });
        minuteries_[static_cast<size_t>(m.id)] = t;
        minuterie_activer(m.id, m.actif);
    }
    liste_->setFocus();
}


void Shapedform::peindre(qreal dpr)
{
    dpr_peinte_ = dpr;
    const QImage incluse = qFuzzyCompare(dpr, 1.0) ? peau_incluse() : QImage();
    const QImage peau = incluse.isNull() ? peindre_peau(dpr) : incluse;
    peau_ = QPixmap::fromImage(translucide_ ? peau : peau_opaque(peau));
    forme_appareil_ = translucide_ || qFuzzyCompare(dpr, 1.0) ? QRegion() : region_opaque(peau);
    forme_touchee_ = translucide_ ? region_touchee(peau) : QRegion();
    for (const auto& d : table_controles())
        if (d.image_largeur > 0)
            static_cast<BoiteImage*>(controle(d.id))->image(d.id, dpr);
    update();
}

template <typename F> void Shapedform::executer(F&& f)
{
    try {
        f();
    } catch (...) {
        // A handler that fails leaves the window as it is and the user is told
        // nothing; the procedures catch what they expect themselves, so in a
        // debug build anything that gets this far is a fault to look at.
        Q_ASSERT_X(false, "Shapedform", "an event handler let an exception escape");
    }
    if (focusWidget() == this && entree::focus_apres_evenement(focus_peau_, en_aide(etat_))) {
        // The mark stays as it was: out after a press of the pointer.
        const bool marque = marque_visible_;
        focaliser(Partie::liste);
        marque_visible_ = marque;
        maj_marque();
    }
}

bool Shapedform::Form_Load()
{
    bool ok = false;
    // Numbers as the user's locale writes them (the configuration's period).
    const Nombres locale{ss(QLocale::system().decimalPoint())};
    executer([&] { ok = dalmor::Form_Load(ctx_, locale); });
    return ok;
}

// ---- Vue ----

void Shapedform::disposer(double tpp)
{
    for (const auto& d : table_controles())
        controle(d.id)->setGeometry(qrect(geometrie_controle(d.id, tpp)));
    auto* descriptif = static_cast<QLabel*>(controle(Controle::label_descriptif));
    QFont f = descriptif->font();
    f.setPointSizeF(points_descriptif);
    descriptif->setFont(f);
}

void Shapedform::montrer(Controle c, bool visible)
{
    controle(c)->setVisible(visible);
    acces_changement(this);
}

bool Shapedform::est_visible(Controle c) const { return !controle(c)->isHidden(); }

void Shapedform::legende(Controle c, const std::string& texte)
{
    if (auto* l = qobject_cast<QLabel*>(controle(c)))
        l->setText(qs(texte));
    acces_changement(this);
}

std::string Shapedform::legende(Controle c) const
{
    if (auto* l = qobject_cast<QLabel*>(controle(c)))
        return ss(l->text());
    return {};
}

void Shapedform::liste_vider()
{
    // Help mode empties the list on every pointer move; emptying an empty
    // list would still reset the view and repaint it.
    if (liste_->count() == 0)
        return;
    liste_->remplissage = true;
    liste_->clear();
    liste_->remplissage = false;
}

void Shapedform::liste_ajouter(const std::string& entree)
{
    liste_->remplissage = true;
    liste_->addItem(qs(entree));
    liste_->remplissage = false;
}

void Shapedform::liste_choisir(int rang)
{
    {
        // Not a click: no tick, no record read again. Nor a move a screen
        // reader should follow: the focus may be elsewhere, and the reader
        // would announce the list as if it had it.
        const QSignalBlocker silence(liste_->selectionModel());
        liste_->setCurrentRow(rang);
    }
    liste_->viewport()->update();
    if (QListWidgetItem* choisi = liste_->item(rang))
        choisi->setData(Qt::AccessibleDescriptionRole, qs(resume_fiche(ctx_)));
}

void Shapedform::liste_focus()
{
    liste_->setFocus(Qt::OtherFocusReason);
    liste_->selectionModel()->clearCurrentIndex();
}

void Shapedform::minuterie_activer(Minuterie t, bool actif)
{
    actives_[static_cast<size_t>(t)] = actif;
    QTimer* m = minuterie(t);
    const int ms = intervalles_[static_cast<size_t>(t)];
    // (Re)starts the count.
    if (entree::minuterie_compte(actif, ms))
        m->start(ms);
    else
        m->stop();
}

bool Shapedform::minuterie_active(Minuterie t) const { return actives_[static_cast<size_t>(t)]; }

void Shapedform::minuterie_intervalle(Minuterie t, int ms)
{
    intervalles_[static_cast<size_t>(t)] = ms;
    minuterie_activer(t, actives_[static_cast<size_t>(t)]);
}

int Shapedform::minuterie_intervalle(Minuterie t) const { return intervalles_[static_cast<size_t>(t)]; }

void Shapedform::pointeur(Pointeur forme)
{
    forme_pointeur_ = static_cast<int>(forme);
    setCursor(curseur(forme_pointeur_));
    curseur_de_peau(mapFromGlobal(QCursor::pos()));
}

// Over the bare skin the window's own shape shows. When a control vanishes
// from under a pointer that then reaches the skin, the toolkit can leave
// that control's arrow on the window: the shape is put back wherever it differs.
void Shapedform::curseur_de_peau(QPoint position)
{
    QWindow* fenetre = windowHandle();
    if (!fenetre || !rect().contains(position) || childAt(position))
        return;
    if (fenetre->cursor() != cursor())
        fenetre->setCursor(cursor());
}

void Shapedform::fenetre_appliquer_forme(const Region& forme)
{
    forme_ = qregion(forme);
    appliquer_forme();
}

// With a compositor the outline decides where the pointer reaches the
// window, and the skin's alpha draws its edges; the window is still cut to
// the pixels the skin touches, since a compositor that does not blend alpha
// would show the rest as a black box. Without a compositor the outline clips
// the window, at the screen's own density where the window system allows it.
void Shapedform::appliquer_forme()
{
    if (translucide_) {
        winId();
        if (forme_saisie(windowHandle(), forme_)) {
            forme_visible_appareil(windowHandle(), forme_touchee_);
            return;
        }
    }
    setMask(forme_);
    if (!forme_appareil_.isEmpty() && windowHandle())
        forme_visible_appareil(windowHandle(), forme_appareil_);
}

void Shapedform::fenetre_montrer()
{
    if (QScreen* ecran = screen()) {
        // Centred; on a screen too small for it, its top-left corner stays
        // on screen so that the user can still drag it.
        const QRect dispo = ecran->availableGeometry();
        const QPoint centre = dispo.center() - rect().center();
        move(std::max(centre.x(), dispo.left()), std::max(centre.y(), dispo.top()));
    }
    show();
    if (!qFuzzyCompare(devicePixelRatioF(), dpr_peinte_))
        peindre(devicePixelRatioF());
    if (!forme_.isEmpty())
        appliquer_forme();
    activateWindow();
}

void Shapedform::fenetre_cacher() { hide(); }

void Shapedform::fenetre_minimiser() { showMinimized(); }

void Shapedform::fenetre_fermer() { close(); }

void Shapedform::deplacer_fenetre()
{
    // Asked of the window system where it can tell: a quick click is often
    // over before its press is handled, and the window manager's move would
    // then wait for the next release. The pressing button itself is known
    // for sure; the toolkit's idea of the others goes stale after a move by
    // the window manager, which keeps the release to itself.
    const Qt::MouseButtons tenus = boutons_tenus().value_or(QGuiApplication::mouseButtons());
    switch (choisir_deplacement(bouton(bouton_appui_), boutons(tenus), deplacement_tout_bouton())) {
    case Deplacement::Aucun:
        return;
    case Deplacement::Gestionnaire:
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        [[fallthrough]];
    case Deplacement::Suivi:
        souris_.suivre(Point{prise_.x(), prise_.y()});
        return;
    }
}

void Shapedform::banniere(const std::string& chemin)
{
    // From a CD, the banner's file and the GIF reader would be read ahead of
    // the window: the first banner shows right after the first frame instead.
    if (!premiere_image_) {
        banniere_en_attente_ = chemin;
        return;
    }
    banniere_en_attente_.reset();
    banniere_->afficher(qs(chemin));
    acces_changement(this);
}

// ---- events ----

void Shapedform::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(0, 0, peau_);
    if (!premiere_image_) {
        premiere_image_ = true;
        // Queued: after this frame is on screen.
        if (banniere_en_attente_)
            QTimer::singleShot(0, this, [this] {
                if (banniere_en_attente_) {
                    banniere_->afficher(qs(*std::exchange(banniere_en_attente_, std::nullopt)));
                    acces_changement(this);
                }
            });
    }
}

entree::Visibles Shapedform::visibles() const
{
    entree::Visibles v{};
    for (const auto& d : table_controles())
        v[static_cast<size_t>(d.id)] = !controle(d.id)->isHidden();
    return v;
}

// The window's logical pixels are the design's: no scale to take off.
entree::Position Shapedform::position(const QWidget* w, QPointF p) const
{
    const QPointF f = w == this ? p : w->mapTo(this, p);
    return entree::Position{f.x(), f.y()};
}

void Shapedform::souris(const entree::ActionSouris& a)
{
    bool fait = true;
    executer([&] { fait = entree::repondre_souris(ctx_, a); });
    if (!fait)
        move(a.coin.x, a.coin.y);
}

void Shapedform::mousePressEvent(QMouseEvent* e)
{
    prise_ = e->position().toPoint();
    cacher_marque();
    bouton_appui_ = e->button();
    souris(souris_.appui(bouton(e->button()), position(this, e->position()), false, visibles()));
    bouton_appui_ = Qt::NoButton;
}

void Shapedform::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint ecran = e->globalPosition().toPoint();
    const entree::ActionSouris a =
        souris_.mouvement(position(this, e->position()), Point{ecran.x(), ecran.y()}, boutons(e->buttons()), visibles());
    souris(a);
    if (a.genre != entree::ActionSouris::Genre::Deplacer)
        curseur_de_peau(e->position().toPoint());
}

void Shapedform::mouseReleaseEvent(QMouseEvent* e)
{
    souris(souris_.relache(bouton(e->button()), position(this, e->position())));
}

// The second press of a double-click is part of the first click: it neither
// acts nor drags again (a double-click on the centre button launches once).
void Shapedform::mouseDoubleClickEvent(QMouseEvent* e)
{
    souris(souris_.appui(bouton(e->button()), position(this, e->position()), true, visibles()));
    e->accept();
}

void Shapedform::leaveEvent(QEvent*)
{
    executer([&] { pointeur_sorti(ctx_); });
}

void Shapedform::Form_KeyDown(int code, int shift)
{
    executer([&] {
        alt_f4_fenetre(ctx_, code, shift);
        aide_touche_fenetre(ctx_, code, shift);
    });
}

void Shapedform::keyPressEvent(QKeyEvent* e) { touche(e, false); }

void Shapedform::keyReleaseEvent(QKeyEvent* e) { touche_relachee(e); }

bool Shapedform::touche(QKeyEvent* e, bool depuis_liste)
{
    const int code = code_touche(e);
    const int shift = bits_maj(e);
    const std::optional<Partie> focus = depuis_liste ? std::optional<Partie>(Partie::liste) : partie_focalisee();
    const entree::ActionsTouche a = clavier_.appui(code, shift, focus, e->isAutoRepeat());
    // What a launch by this key opens, told once it is done.
    const std::string ouvert = focus && (a.liste || a.partie) ? annonce_touche(ctx_, *focus, code, shift) : std::string();
    entree::SuiteTouche suite;
    executer([&] { suite = entree::repondre_touche(ctx_, a, code, shift, focus); });
    acces_annonce(this, ouvert);
    if (suite.fermer) {
        close();
        return true;
    }
    if (suite.focus)
        focaliser(*suite.focus);
    if (suite.cachee_a_la_liste)
        return true;
    // A list just filled has no current entry: the first move goes where
    // the key says (the list's own would go to the first entry for any).
    if (depuis_liste && a.liste && liste_->currentRow() < 0)
        if (const std::optional<int> rang = entree::entree_sans_courante(code, shift, liste_->count())) {
            liste_->setCurrentRow(*rang);
            return true;
        }
    return false;
}

void Shapedform::touche_relachee(QKeyEvent* e)
{
    // The toolkit's release before a repeat it recognised is no release.
    if (!e->isAutoRepeat())
        clavier_.relache(code_touche(e));
}

void Shapedform::changeEvent(QEvent* e)
{
    // Another window takes the keyboard, and with it the releases.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        clavier_.oublier();
    QWidget::changeEvent(e);
}

void Shapedform::closeEvent(QCloseEvent* e)
{
    executer([&] { fermeture_fenetre(ctx_); });
    e->accept();
    QCoreApplication::quit();
}

void Shapedform::survoler(Controle c)
{
    executer([&] { survol_controle(ctx_, c); });
}

bool Shapedform::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        cacher_marque();
    if (liste_ && (objet == liste_ || objet == liste_->viewport())) {
        if (e->type() == QEvent::MouseMove)
            executer([&] { survol_controle(ctx_, Controle::List1); });
        // The keys the list must not see (F1 is ours: no "What's This" from
        // the toolkit) are kept from it.
        if (e->type() == QEvent::KeyPress && objet == liste_)
            return touche(static_cast<QKeyEvent*>(e), true);
        if (e->type() == QEvent::KeyRelease && objet == liste_)
            touche_relachee(static_cast<QKeyEvent*>(e));
        return false;
    }
    auto* w = qobject_cast<QWidget*>(objet);
    const std::optional<Controle> id = controle_du_widget(objet);
    if (!w || !id)
        return false;
    // The control under the pointer holds it from a press to its release;
    // its click is decided by the input layer, as on every window.
    // Only the mouse events below are QMouseEvents: cast once the type is known.
    const auto m = [e] { return static_cast<QMouseEvent*>(e); };
    switch (e->type()) {
    case QEvent::MouseMove:
        survoler(*id);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // One click, as a picture box counts a double-click.
        souris(souris_.appui(bouton(m()->button()), position(w, m()->position()),
                             e->type() == QEvent::MouseButtonDblClick, visibles()));
        return true;
    case QEvent::MouseButtonRelease:
        souris(souris_.relache(bouton(m()->button()), position(w, m()->position())));
        return true;
    default:
        return false;
    }
}

// ---- keyboard focus and readers ----

QWidget* Shapedform::widget_liste() const { return liste_; }

int Shapedform::entree_choisie() const
{
    const auto choisis = liste_->selectedItems();
    return choisis.isEmpty() ? -1 : liste_->row(choisis.first());
}

std::optional<Partie> Shapedform::partie_focalisee() const
{
    const QWidget* f = focusWidget();
    if (f && f == liste_)
        return Partie::liste;
    if (f == this && focus_peau_)
        return focus_peau_;
    return std::nullopt;
}

std::optional<Partie> Shapedform::partie_marquee() const { return marque_->partie(); }

bool Shapedform::focusNextPrevChild(bool suivant)
{
    focaliser(partie_suivante(partie_focalisee().value_or(Partie::liste), suivant, en_aide(etat_)));
    return true;
}

void Shapedform::focaliser(Partie p)
{
    marque_visible_ = true;
    if (p == Partie::liste) {
        liste_->setFocus(Qt::TabFocusReason);
    } else {
        focus_peau_ = p;
        // Between two parts of the skin the window keeps the focus: no
        // change for the toolkit, so the readers are told here.
        if (focusWidget() == this)
            acces_focus(this);
        else
            setFocus(Qt::TabFocusReason);
    }
    maj_marque();
    executer([&] { survol_clavier(ctx_, p); });
}

void Shapedform::activer_partie(Partie p)
{
    QTimer::singleShot(0, this, [this, p] {
        const std::string ouvert = annonce_activation(ctx_, p);
        executer([&] { activer(ctx_, p); });
        acces_annonce(this, ouvert);
    });
}

void Shapedform::focaliser_partie(Partie p) { focaliser(p); }

void Shapedform::maj_marque() { marque_->marquer(marque_visible_ ? partie_focalisee() : std::nullopt); }

void Shapedform::cacher_marque()
{
    if (!marque_visible_)
        return;
    marque_visible_ = false;
    maj_marque();
}

} // namespace dalmor
