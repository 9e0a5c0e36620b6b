#include "shell/fabrique.h"

#include "banners/vue_banniere.h"
#include "shell/art/art.h"
#include "shell/art/art_inclus.h"
#include "shell/disposition.h"

#include <QLabel>
#include <QPainter>

namespace dalmor {

namespace {
// Each control widget carries its Controle id under this property.
constexpr const char* propriete_controle = "controle";
} // namespace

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
    if (fond_.isValid())
        p.fillRect(rect(), fond_);
    if (!image_.isNull())
        p.drawImage(QPoint(0, 0), image_);
}

void ListeFichiers::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (selectedItems().isEmpty() && selectionModel())
        selectionModel()->clearCurrentIndex();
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
                "QListWidget::item { padding: 0px 2px; }"
                "QListWidget::item:selected { background: rgb(0,96,0); color: white; }"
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
        case Genre::Animation:
            r.banniere = new VueBanniere(parent);
            w = r.banniere;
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
