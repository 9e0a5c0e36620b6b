#include "atelier/sondes_fenetre.h"

#include "formats/chemins.h"
#include "shell/shapedform.h"
#include "banners/vue_banniere.h"

#include <QDeadlineTimer>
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
    vitrine_.fenetre().legende(Controle::label_numero, numero);
    return vitrine_.debordement(Controle::label_numero);
}

ImageBanniere SondesFenetre::banniere(const QString& chemin)
{
    ImageBanniere r;
    VueBanniere vue;
    vue.afficher(chemin);
    r.montree = vue.film() != nullptr;
    const QString natif = chemin_natif(chemin);
    QImageReader lecteur(natif);
    r.taille = lecteur.size();
    if (!r.montree) {
        r.trop_grande = r.taille.isValid() && qint64(r.taille.width()) * r.taille.height() > VueBanniere::pixels_max;
        return r;
    }
    // Every frame, as the view will decode them one after the other.
    while (r.images < images_lues_max && lecteur.canRead()) {
        if (lecteur.read().isNull()) {
            r.image_en_erreur = r.images;
            break;
        }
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
