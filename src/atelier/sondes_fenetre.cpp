#include "atelier/sondes_fenetre.h"

#include "banners/vue_banniere.h"
#include "formats/chemins.h"
#include "shell/shapedform.h"

#include "platform/passerelle_qt.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace dalmor::atelier {

namespace {

// An animation this long is not read to its end.
constexpr int images_lues_max = 10000;

// The sound player speaks up about files it refuses and about a machine
// without sound; the checker says it in its own words.
void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

std::vector<Debordement> SondesFenetre::fiche(int index)
{
    vitrine_.choisir_entree(index);
    std::vector<Debordement> d;
    for (const DefinitionControle& c : table_controles())
        if (c.conteneur == Controle::zone_texte)
            if (auto b = vitrine_.debordement(c.id))
                d.push_back(*b);
    return d;
}

std::optional<Debordement> SondesFenetre::numero(const QString& numero)
{
    vitrine_.fenetre().legende(Controle::label_numero, ss(numero));
    return vitrine_.debordement(Controle::label_numero);
}

ImageBanniere SondesFenetre::banniere(const QString& chemin)
{
    ImageBanniere r;
    VueBanniere vue;
    vue.afficher(chemin);
    r.montree = vue.film() != nullptr;
    // The view lies a little above and left of the strip, which cuts it.
    const QWidget* bandeau = vitrine_.fenetre().controle(Controle::Picture8);
    const QWidget* film = vitrine_.fenetre().controle(Controle::Gif89a1);
    r.visible = (bandeau->rect() & film->geometry()).translated(-film->pos());

    const QString natif = qs(chemin_natif(ss(chemin)));
    if (!r.montree) {
        // The view refuses unread an image whose header announces more than
        // its limit; for a GIF that is the logical screen.
        QFile f(natif);
        const QByteArray tete = f.open(QIODevice::ReadOnly) ? f.read(10) : QByteArray();
        if (tete.size() == 10 && tete.startsWith("GIF8"))
            r.taille = QSize(qFromLittleEndian<quint16>(tete.constData() + 6), qFromLittleEndian<quint16>(tete.constData() + 8));
        else
            r.taille = QImageReader(natif).size();
        r.trop_grande = r.taille.isValid() && qint64(r.taille.width()) * r.taille.height() > VueBanniere::pixels_max;
        return r;
    }
    // A GIF ends with its trailer byte; the decoder takes a file cut short
    // without a word, as far as it goes.
    {
        QFile f(natif);
        if (f.open(QIODevice::ReadOnly) && f.read(4) == "GIF8" && f.seek(f.size() - 1))
            r.tronquee = f.read(1) != ";";
    }
    // Every frame, as the view will decode and paint them one after the other.
    QImageReader lecteur(natif);
    while (r.images < images_lues_max && lecteur.canRead()) {
        const QImage image = lecteur.read();
        if (image.isNull()) {
            r.image_en_erreur = r.images;
            break;
        }
        r.taille = r.taille.expandedTo(image.size());
        ++r.images;
        const int delai = lecteur.nextImageDelay();
        if (lecteur.supportsAnimation() && lecteur.imageCount() != 1 && delai >= 0)
            r.delai_min_ms = r.delai_min_ms < 0 ? delai : std::min(r.delai_min_ms, delai);
    }
    if (r.images <= 1)
        r.delai_min_ms = -1;
    return r;
}

bool SondesFenetre::son_jouable(const QString& chemin)
{
    const QtMessageHandler avant = qInstallMessageHandler(silence);
    QSoundEffect son;
    son.setSource(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
    const QDeadlineTimer limite(10000);
    while ((son.status() == QSoundEffect::Loading || son.status() == QSoundEffect::Null) && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool pret = son.status() == QSoundEffect::Ready;
    qInstallMessageHandler(avant);
    return pret;
}

} // namespace dalmor::atelier
