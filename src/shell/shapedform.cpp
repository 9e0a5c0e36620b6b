#include "shell/shapedform.h"

#include "help/aide.h"
#include "shell/art/art.h"
#include "shell/art/art_inclus.h"
#include "banners/banniere.h"
#include "catalogue/catalogue.h"
#include "shell/demarrage.h"
#include "shell/disposition.h"
#include "parts/routeur.h"
#include "shape/explorateur.h"
#include "platform/plateforme_qt.h"
#include "state/sortie.h"
#include "banners/vue_banniere.h"

#include <QCloseEvent>
#include <algorithm>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace dalmor {

// A picture box: its picture at the top-left corner, unscaled and cut at the
// box's edges, over an optional background colour. The picture is painted
// when the box is first drawn: most boxes stay hidden for the whole run, and
// painting all of them would hold up the first frame.
class BoiteImage : public QWidget {
public:
    using QWidget::QWidget;
    void image(Controle c, qreal dpr)
    {
        controle_ = c;
        dpr_ = dpr;
        image_ = QImage();
        a_peindre_ = true;
        update();
    }
    void fond(const QColor& c) { fond_ = c; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (a_peindre_) {
            const QImage incluse = qFuzzyCompare(dpr_, 1.0) ? image_incluse(controle_) : QImage();
            image_ = incluse.isNull() ? peindre_image(controle_, dpr_) : incluse;
            a_peindre_ = false;
        }
        QPainter p(this);
        if (fond_.isValid())
            p.fillRect(rect(), fond_);
        if (!image_.isNull())
            p.drawImage(QPoint(0, 0), image_);
    }

private:
    QImage image_;
    QColor fond_;
    Controle controle_{};
    qreal dpr_ = 1;
    bool a_peindre_ = false;
};

// The file list. Getting the focus selects nothing: the first arrow key then
// selects the first entry, as the user expects.
class ListeFichiers : public QListWidget {
public:
    using QListWidget::QListWidget;
    bool remplissage = false;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QListWidget::focusInEvent(e);
        if (selectedItems().isEmpty() && selectionModel())
            selectionModel()->clearCurrentIndex();
    }
};

namespace {

// Each control widget carries its Controle id under this property.
constexpr const char* propriete_controle = "controle";

QFont police(const Police& p)
{
    QFont f(QString::fromLatin1(p.famille));
    f.setPointSizeF(p.points);
    f.setBold(p.gras);
    f.setItalic(p.italique);
    return f;
}

} // namespace

int code_touche(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return touche_f1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return touche_entree;
    case Qt::Key_Escape: return touche_echap;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    return 0;
}

int bits_maj(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::ShiftModifier ? bit_maj : 0) | (m & Qt::ControlModifier ? bit_ctrl : 0)
           | (m & Qt::AltModifier ? bit_alt : 0);
}

Shapedform::Shapedform(Plateforme& plateforme, Reglages reglages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ctx_{etat_, *this, plateforme, regions_, std::move(reglages)}
{
    setWindowTitle(QStringLiteral("Dalmor"));
    setWindowIcon(QIcon(QPixmap::fromImage(peindre_icone())));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(800, 600);
    setMouseTracking(true);
    // The skin never takes the keyboard from the list; with no focused child
    // the window itself still gets the keys.
    setFocusPolicy(Qt::NoFocus);
    creer_controles();
    disposer(twips_par_pixel_design);
    peindre(devicePixelRatioF());
}

Shapedform::~Shapedform() = default;

QListWidget* Shapedform::liste() const { return liste_; }

void Shapedform::creer_controles()
{
    for (const DefinitionControle& d : table_controles()) {
        QWidget* parent = d.conteneur ? controle(*d.conteneur) : this;
        QWidget* w = nullptr;
        switch (d.genre) {
        case Genre::Image: {
            auto* b = new BoiteImage(parent);
            if (d.id == Controle::Picture8 && d.couleur)
                b->fond(QColor(d.couleur->r, d.couleur->g, d.couleur->b));
            if (d.id == Controle::Picture9)
                b->fond(palette().color(QPalette::Button));
            w = b;
            break;
        }
        case Genre::Etiquette: {
            auto* l = new QLabel(parent);
            l->setText(QString::fromUtf8(d.legende));
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            l->setWordWrap(true);
            l->setAttribute(Qt::WA_TranslucentBackground);
            l->setTextFormat(Qt::PlainText);
            if (d.police)
                l->setFont(police(*d.police));
            if (d.couleur) {
                QPalette pal = l->palette();
                pal.setColor(QPalette::WindowText, QColor(d.couleur->r, d.couleur->g, d.couleur->b));
                l->setPalette(pal);
            }
            w = l;
            break;
        }
        case Genre::Liste: {
            liste_ = new ListeFichiers(parent);
            liste_->setSelectionMode(QAbstractItemView::SingleSelection);
            liste_->setFrameShape(QFrame::NoFrame);
            liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            liste_->setUniformItemSizes(true);
            if (d.police)
                liste_->setFont(police(*d.police));
            const Couleur texte = d.couleur.value_or(Couleur{255, 255, 255});
            liste_->setStyleSheet(QStringLiteral(
                "QListWidget { background: black; color: rgb(%1,%2,%3); outline: none; }"
                "QListWidget::item { padding: 0px 2px; }"
                "QListWidget::item:selected { background: rgb(0,96,0); color: white; }"
                "QScrollBar:vertical { background: rgb(16,32,16); width: 9px; margin: 0; }"
                "QScrollBar::handle:vertical { background: rgb(64,128,64); min-height: 12px; }"
                "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
                                      .arg(texte.r)
                                      .arg(texte.g)
                                      .arg(texte.b));
            liste_->viewport()->installEventFilter(this);
            liste_->installEventFilter(this);
            liste_->viewport()->setMouseTracking(true);
            connect(liste_, &QListWidget::itemSelectionChanged, this, [this] {
                if (liste_->remplissage)
                    return;
                const auto choisis = liste_->selectedItems();
                if (choisis.isEmpty())
                    return;
                const int rang = liste_->row(choisis.first());
                executer([&] { List1_Click(ctx_, rang); });
            });
            connect(liste_, &QListWidget::itemDoubleClicked, this,
                    [this](QListWidgetItem*) { executer([&] { List1_DblClick(ctx_); }); });
            w = liste_;
            break;
        }
        case Genre::Animation:
            banniere_ = new VueBanniere(parent);
            w = banniere_;
            break;
        }
        w->setObjectName(QString::fromLatin1(d.nom));
        w->setProperty(propriete_controle, static_cast<int>(d.id));
        // Placed before it is shown: a widget shown without a size is first
        // sized to its contents, which loads the font of every label.
        w->setGeometry(en_pixels(ajuster_controle(d, twips_par_pixel_design), twips_par_pixel_design));
        w->setVisible(d.visible);
        w->setEnabled(d.actif);
        // A disabled control lets presses and moves through to what lies
        // beneath; a shown, enabled one takes them over its whole rectangle.
        // The banner view and the record labels pass them to the box beneath
        // (Picture9, the panel), which answers for them.
        if (!d.actif || d.genre == Genre::Animation || d.conteneur == Controle::zone_texte)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        else if (d.genre != Genre::Liste) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
        if (d.infobulle)
            w->setToolTip(QString::fromUtf8(d.infobulle));
        w->setCursor(Qt::ArrowCursor);
        controles_[static_cast<size_t>(d.id)] = w;
    }
    for (const auto& m : table_minuteries()) {
        auto* t = new QTimer(this);
        t->setInterval(m.intervalle_ms);
        intervalles_[static_cast<size_t>(m.id)] = m.intervalle_ms;
        const Minuterie id = m.id;
        connect(t, &QTimer::timeout, this, [this, id] {
            executer([&] {
                switch (id) {
                case Minuterie::Timer1: Timer1_Timer(ctx_); break;
                case Minuterie::Timer2: retablir_bouton(ctx_); break;
                case Minuterie::Timer3: Timer3_Timer(ctx_); break;
                }
            });
        });
        minuteries_[static_cast<size_t>(m.id)] = t;
        if (m.actif && m.intervalle_ms > 0)
            t->start();
    }
    liste_->setFocus();
}

void Shapedform::peindre(qreal dpr)
{
    dpr_peinte_ = dpr;
    const QImage incluse = qFuzzyCompare(dpr, 1.0) ? peau_incluse() : QImage();
    peau_ = QPixmap::fromImage(incluse.isNull() ? peindre_peau(dpr) : incluse);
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
        // A handler that fails leaves the window as it is; nothing is reported.
    }
}

bool Shapedform::Form_Load()
{
    bool ok = false;
    executer([&] { ok = dalmor::Form_Load(ctx_); });
    return ok;
}

// ---- Vue ----

void Shapedform::disposer(double tpp)
{
    for (const auto& d : table_controles())
        controle(d.id)->setGeometry(en_pixels(ajuster_controle(d, tpp), tpp));
    auto* descriptif = static_cast<QLabel*>(controle(Controle::label_descriptif));
    QFont f = descriptif->font();
    f.setPointSizeF(points_descriptif);
    descriptif->setFont(f);
}

void Shapedform::montrer(Controle c, bool visible) { controle(c)->setVisible(visible); }

bool Shapedform::est_visible(Controle c) const { return !controle(c)->isHidden(); }

void Shapedform::legende(Controle c, const QString& texte)
{
    if (auto* l = qobject_cast<QLabel*>(controle(c)))
        l->setText(texte);
}

QString Shapedform::legende(Controle c) const
{
    if (auto* l = qobject_cast<QLabel*>(controle(c)))
        return l->text();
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

void Shapedform::liste_ajouter(const QString& entree)
{
    liste_->remplissage = true;
    liste_->addItem(entree);
    liste_->remplissage = false;
}

void Shapedform::liste_focus()
{
    liste_->setFocus(Qt::OtherFocusReason);
    liste_->selectionModel()->clearCurrentIndex();
}

void Shapedform::minuterie_activer(Minuterie t, bool actif)
{
    QTimer* m = minuterie(t);
    const int ms = intervalles_[static_cast<size_t>(t)];
    if (!actif)
        m->stop();
    else if (ms > 0) // (re)starts the count; an interval of 0 never fires
        m->start();
    m->setProperty("actif", actif);
}

bool Shapedform::minuterie_active(Minuterie t) const
{
    const QTimer* m = minuterie(t);
    const QVariant v = m->property("actif");
    return v.isValid() ? v.toBool() : m->isActive();
}

void Shapedform::minuterie_intervalle(Minuterie t, int ms)
{
    intervalles_[static_cast<size_t>(t)] = ms;
    QTimer* m = minuterie(t);
    if (ms > 0)
        m->setInterval(ms);
    else
        m->stop();
}

int Shapedform::minuterie_intervalle(Minuterie t) const { return intervalles_[static_cast<size_t>(t)]; }

void Shapedform::pointeur(Pointeur forme)
{
    forme_pointeur_ = static_cast<int>(forme);
    setCursor(curseur(forme_pointeur_));
}

void Shapedform::fenetre_appliquer_forme(const Region& forme) { setMask(forme.qregion()); }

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
    activateWindow();
}

void Shapedform::fenetre_cacher() { hide(); }

void Shapedform::fenetre_minimiser() { showMinimized(); }

void Shapedform::fenetre_fermer() { close(); }

void Shapedform::deplacer_fenetre()
{
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    deplacement_manuel_ = true;
}

void Shapedform::banniere(const QString& chemin) { banniere_->afficher(chemin); }

// ---- events ----

void Shapedform::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(0, 0, peau_);
}

void Shapedform::mousePressEvent(QMouseEvent* e)
{
    const double tpp = ctx_.plateforme.twips_par_pixel();
    prise_ = e->position().toPoint();
    deplacement_manuel_ = false;
    executer([&] {
        Form_MouseDown(ctx_, static_cast<float>(e->position().x() * tpp),
                       static_cast<float>(e->position().y() * tpp));
    });
}

void Shapedform::mouseMoveEvent(QMouseEvent* e)
{
    if (deplacement_manuel_) {
        if (e->buttons() == Qt::NoButton)
            deplacement_manuel_ = false;
        else {
            move(e->globalPosition().toPoint() - prise_);
            return;
        }
    }
    const double tpp = ctx_.plateforme.twips_par_pixel();
    executer([&] {
        survol_fenetre(ctx_, static_cast<float>(e->position().x() * tpp),
                       static_cast<float>(e->position().y() * tpp));
    });
}

void Shapedform::mouseReleaseEvent(QMouseEvent*) { deplacement_manuel_ = false; }

void Shapedform::Form_KeyDown(int code, int shift)
{
    executer([&] {
        alt_f4_fenetre(ctx_, code, shift);
        aide_touche_fenetre(ctx_, code, shift);
    });
}

void Shapedform::keyPressEvent(QKeyEvent* e)
{
    const int code = code_touche(e);
    const int shift = bits_maj(e);
    Form_KeyDown(code, shift);
    if (est_alt_f4(code, shift))
        close();
}

void Shapedform::closeEvent(QCloseEvent* e)
{
    executer([&] { Form_Unload(ctx_); });
    e->accept();
    QCoreApplication::quit();
}

void Shapedform::cliquer(Controle c)
{
    executer([&] { clic_controle(ctx_, c); });
}

void Shapedform::survoler(Controle c)
{
    executer([&] { survol_controle(ctx_, c); });
}

bool Shapedform::eventFilter(QObject* objet, QEvent* e)
{
    if (liste_ && (objet == liste_ || objet == liste_->viewport())) {
        if (e->type() == QEvent::MouseMove)
            executer([&] { survol_controle(ctx_, Controle::List1); });
        if (e->type() == QEvent::KeyPress && objet == liste_) {
            auto* k = static_cast<QKeyEvent*>(e);
            const int code = code_touche(k);
            const int shift = bits_maj(k);
            Form_KeyDown(code, shift);
            executer([&] { List1_KeyDown(ctx_, code, shift); });
            if (est_alt_f4(code, shift)) {
                close();
                return true;
            }
            // F1 is ours: no "What's This" from the toolkit.
            return code == touche_f1 || code == touche_echap || code == touche_entree;
        }
        return false;
    }
    auto* w = qobject_cast<QWidget*>(objet);
    const QVariant propriete = objet->property(propriete_controle);
    if (!w || !propriete.isValid())
        return false;
    const auto id = std::optional<Controle>(static_cast<Controle>(propriete.toInt()));
    switch (e->type()) {
    case QEvent::MouseMove:
        survoler(*id);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && w->rect().contains(m->position().toPoint()))
            cliquer(*id);
        return true;
    }
    default:
        return false;
    }
}

} // namespace dalmor
