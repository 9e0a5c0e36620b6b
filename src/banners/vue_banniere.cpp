#include "banners/vue_banniere.h"

#include "formats/bornes.h"
#include "formats/chemins.h"
#include "platform/passerelle_qt.h"

#include <QBuffer>
#include <QMovie>
#include <QPainter>

namespace dalmor {

VueBanniere::VueBanniere(QWidget* parent)
    : QWidget(parent)
{
    // Presses reach the strip beneath, whose click opens the banner's target.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing is painted where there is no image: the strip shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

VueBanniere::~VueBanniere() = default;

void VueBanniere::afficher(const QString& chemin)
{
    chemin_ = chemin;
    arreter();

    // The decoder gets only what the bounds let through, from memory: the
    // file is not read again, and nothing in it can hold the window up.
    bornes::Examen examen = bornes::examiner_banniere(chemin_natif(ss(chemin)));
    if (examen.refus != bornes::Refus::aucun) {
        emit presence(false);
        return;
    }
    auto* octets = new QBuffer(this);
    octets->setData(QByteArray::fromStdString(examen.octets));
    examen.octets = std::string();
    octets->open(QIODevice::ReadOnly);
    auto* film = new QMovie(octets, QByteArrayLiteral("gif"), this);
    octets->setParent(film);
    if (!film->isValid()) {
        delete film;
        emit presence(false);
        return;
    }
    film_ = film;
    emit presence(true);
    // Frames are decoded as they are shown, never kept: memory stays at one
    // frame whatever the length of the animation.
    film->setCacheMode(QMovie::CacheNone);
    connect(film, &QMovie::frameChanged, this, [this] {
        image_montree_ = true;
        update();
    });
    connect(film, &QMovie::error, this, [this] {
        en_erreur_ = true;
        // A file that fails before its first frame shows nothing after all.
        if (!image_montree_)
            emit presence(false);
    });
    // A GIF without a loop count plays once; the banner loops for ever. The
    // restart is queued so that it never runs inside the movie's own signal,
    // and it is dropped with the movie when the banner is replaced.
    connect(
        film, &QMovie::finished, film,
        [this, film] {
            if (film == film_ && !en_erreur_ && !masquee_ && image_montree_
                && film->frameCount() != 1) {
                // The movie starts again where its bytes are: at their start.
                film->device()->seek(0);
                film->start();
            }
        },
        Qt::QueuedConnection);
    if (!masquee_)
        film->start();
}

QPixmap VueBanniere::image() const
{
    if (!film_ || !image_montree_)
        return {};
    return film_->currentPixmap();
}

void VueBanniere::arreter()
{
    if (film_) {
        film_->disconnect(this);
        film_->stop();
        // Deleted later, so that a call from within one of its signals is safe.
        film_->deleteLater();
        film_ = nullptr;
    }
    en_erreur_ = false;
    image_montree_ = false;
    update();
}

void VueBanniere::lancer()
{
    if (!film_ || en_erreur_)
        return;
    if (film_->state() == QMovie::Paused)
        film_->setPaused(false);
    else if (film_->state() == QMovie::NotRunning)
        film_->start();
}

void VueBanniere::paintEvent(QPaintEvent*)
{
    const QPixmap cadre = image();
    if (cadre.isNull())
        return;
    // Unscaled at the top-left corner; the widget's bounds clip the rest.
    QPainter(this).drawPixmap(0, 0, cadre);
}

void VueBanniere::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    masquee_ = false;
    lancer();
}

void VueBanniere::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden or minimised: nothing to animate, nothing to spend.
    masquee_ = true;
    if (film_ && film_->state() == QMovie::Running)
        film_->setPaused(true);
}

} // namespace dalmor
