#include "shell/fabrique.h"
#include "entree/pointeur.h"

#include "banners/vue_banniere.h"
#include "platform/passerelle_qt.h"
#include "shell/art/art.h"
#include "shell/art/art_inclus.h"
#include "demarrage/disposition.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace dalmor {

namespace {
// Each control widget carries its Controle id under this property.
constexpr const char* propriete_controle = "controle";

// Space left of an entry's text.
constexpr int retrait_entree = 2;
const QColor fond_selection(0, 96, 0);

// Draws an entry of the file list: its text whole from the same place,
// selected or not, cut by the box rather than shortened with an ellipsis.
class DelegueEntree : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool choisie = option.state.testFlag(QStyle::State_Selected);
        p->save();
        if (choisie)
            p->fillRect(option.rect, fond_selection);
        p->setFont(option.font);
        p->setPen(choisie ? QColor(Qt::white) : option.palette.color(QPalette::Text));
        p->drawText(option.rect.adjusted(retrait_entree, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString texte = index.data(Qt::DisplayRole).toString();
        return {option.fontMetrics.horizontalAdvance(texte) + 2 * retrait_entree, option.fontMetrics.height()};
    }
};

bool gauche_seul(const QMouseEvent* e) { return e->button() == Qt::LeftButton; }
} // namespace

void BoiteImage::fond_visible(bool visible)
{
    if (fond_visible_ == visible)
        return;
    fond_visible_ = visible;
    update();
}

void BoiteImage::image(Controle c, qreal dpr)
{
    controle_ = c;
    dpr_ = dpr;
    image_ = QImage();
    a_peindre_ = true;
    update();
}

void BoiteImage::paintEvent(QPaintEvent*)
{
    if (a_peindre_) {
        const QImage incluse = qFuzzyCompare(dpr_, 1.0) ? image_incluse(controle_) : QImage();
        image_ = incluse.isNull() ? peindre_image(controle_, dpr_) : incluse;
        a_peindre_ = false;
    }
    QPainter p(this);
    if (fond_.isValid() && fond_visible_)
        p.fillRect(rect(), fond_);
    if (!image_.isNull())
        p.drawImage(QPoint(0, 0), image_);
}

ListeFichiers::ListeFichiers(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new DelegueEntree(this));
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

int ListeFichiers::hauteur_ligne() const { return fontMetrics().height(); }

void ListeFichiers::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (selectedItems().isEmpty() && selectionModel())
        selectionModel()->clearCurrentIndex();
}

// The right and middle buttons do nothing in the box: taken, not passed on.
bool ListeFichiers::sous_les_entrees(const QMouseEvent* e) const
{
    const QModelIndex sous = indexAt(e->position().toPoint());
    return !entree::appui_pour_la_liste(sous.isValid() ? std::optional<int>(sous.row()) : std::nullopt);
}

void ListeFichiers::mousePressEvent(QMouseEvent* e)
{
    // Below the entries the box takes the focus and the highlight stays.
    if (gauche_seul(e) && sous_les_entrees(e)) {
        setFocus(Qt::MouseFocusReason);
        e->accept();
    } else if (gauche_seul(e)) {
        QListWidget::mousePressEvent(e);
    } else {
        e->accept();
    }
}

void ListeFichiers::mouseReleaseEvent(QMouseEvent* e)
{
    if (gauche_seul(e))
        QListWidget::mouseReleaseEvent(e);
    else
        e->accept();
}

void ListeFichiers::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!gauche_seul(e)) {
        e->accept();
        return;
    }
    if (sous_les_entrees(e))
        e->accept();
    else
        QListWidget::mouseDoubleClickEvent(e);
    if (double_clic)
        double_clic();
}

void ListeFichiers::mouseMoveEvent(QMouseEvent* e)
{
    // Dragging with the left button moves the selection; other buttons do not.
    if (e->buttons() != Qt::NoButton && !e->buttons().testFlag(Qt::LeftButton)) {
        e->accept();
        return;
    }
    QListWidget::mouseMoveEvent(e);
}

void ListeFichiers::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    lignes_entieres();
}

void ListeFichiers::changeEvent(QEvent* e)
{
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        lignes_entieres();
}

// Shows only whole rows: the box's height is cut down to a whole number of
// them, the rest left blank below.
void ListeFichiers::lignes_entieres()
{
    const int ligne = hauteur_ligne();
    const int haut = height() - 2 * frameWidth();
    if (ligne <= 0 || haut <= ligne)
        return;
    const int reste = haut % ligne;
    if (viewportMargins().bottom() != reste)
        setViewportMargins(0, 0, 0, reste);
}

QFont police(const Police& p)
{
    QFont f(QString::fromLatin1(p.famille));
    f.setPointSizeF(p.points);
    f.setBold(p.gras);
    f.setItalic(p.italique);
    return f;
}

std::optional<Controle> controle_du_widget(const QObject* objet)
{
    const QVariant v = objet->property(propriete_controle);
    if (!v.isValid())
        return std::nullopt;
    return static_cast<Controle>(v.toInt());
}

ControlesFenetre creer_controles(QWidget* fenetre, QObject* filtre)
{
    ControlesFenetre r;

    for (const DefinitionControle& d : table_controles()) {
        QWidget* parent = d.conteneur ? r[*d.conteneur] : fenetre;
        QWidget* w = nullptr;
        switch (d.genre) {
        case Genre::Image: {
            auto* b = new BoiteImage(parent);
            if (d.id == Controle::Picture8 && d.couleur)
                b->fond(QColor(d.couleur->r, d.couleur->g, d.couleur->b));
            if (d.id == Controle::Picture9)
                b->fond(fenetre->palette().color(QPalette::Button));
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
            // Text wraps within what the container shows of the label.
            l->setContentsMargins(0, 0, debord_droit(d), 0);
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
            r.liste = new ListeFichiers(parent);
            r.liste->setSelectionMode(QAbstractItemView::SingleSelection);
            r.liste->setFrameShape(QFrame::NoFrame);
            r.liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            r.liste->setUniformItemSizes(true);
            if (d.police)
                r.liste->setFont(police(*d.police));
            const Couleur texte = d.couleur.value_or(Couleur{255, 255, 255});
            r.liste->setStyleSheet(QStringLiteral(
                "QListWidget { background: black; color: rgb(%1,%2,%3); outline: none; }"
                "QScrollBar:vertical { background: rgb(16,32,16); width: 9px; margin: 0; }"
                "QScrollBar::handle:vertical { background: rgb(64,128,64); min-height: 12px; }"
                "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
                                      .arg(texte.r)
                                      .arg(texte.g)
                                      .arg(texte.b));
            r.liste->viewport()->installEventFilter(filtre);
            r.liste->installEventFilter(filtre);
            r.liste->viewport()->setMouseTracking(true);
            w = r.liste;
            break;
        }
        case Genre::Animation: {
            r.banniere = new VueBanniere(parent);
            w = r.banniere;
            // Without a banner to show, the strip shows the skin's own
            // window for the banners rather than its boxes' plain colours.
            const auto fonds = [r](bool image) {
                for (Controle c : {Controle::Picture8, Controle::Picture9})
                    static_cast<BoiteImage*>(r[c])->fond_visible(image);
            };
            QObject::connect(r.banniere, &VueBanniere::presence, r.banniere, fonds);
            fonds(false);
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(d.nom));
        w->setProperty(propriete_controle, static_cast<int>(d.id));
        // Placed before it is shown: a widget shown without a size is first
        // sized to its contents, which loads the font of every label.
        w->setGeometry(qrect(geometrie_controle(d.id, twips_par_pixel_design)));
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
            w->installEventFilter(filtre);
        }
        if (d.infobulle)
            w->setToolTip(QString::fromUtf8(d.infobulle));
        w->setCursor(Qt::ArrowCursor);
        r.widgets[static_cast<size_t>(d.id)] = w;
    }
    return r;
}

} // namespace dalmor
