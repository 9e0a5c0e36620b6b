#include "atelier/sondes_fenetre.h"

#include "banners/vue_banniere.h"
#include "formats/bornes.h"
#include "formats/chemins.h"
#include "shell/shapedform.h"

#include "platform/passerelle_qt.h"
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QSoundEffect>
#include <QUrl>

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
    const bornes::Examen examen = bornes::examiner_banniere(ss(natif));
    if (!r.montree) {
        r.refus = examen.refus;
        r.raison = qs(bornes::texte_refus(examen));
        return r;
    }
    // A GIF ends with its trailer byte; the view plays a file cut short as
    // far as its last whole frame.
    {
        QFile f(natif);
        if (f.open(QIODevice::ReadOnly) && f.seek(f.size() - 1))
            r.tronquee = f.read(1) != ";";
    }
    // Every frame, as the view will decode and paint them one after the other.
    QByteArray octets = QByteArray::fromStdString(examen.octets);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, QByteArrayLiteral("gif"));
    while (r.images < images_lues_max && lecteur.canRead()) {
        const QImage image = lecteur.read();
        if (image.isNull()) {
            r.image_en_erreur = r.images;
            break;
        }
        r.taille = r.taille.expandedTo(image.size());
        ++r.images;
    }
    r.delai_min_ms = examen.delai_min_ms;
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
