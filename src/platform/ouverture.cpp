#include "platform/ouverture.h"

#include "formats/chemins.h"
#include "platform/plateforme.h"

#include <QDir>
#include <QFileInfo>

namespace dalmor {

namespace {
bool chemin_windows(const QString& chemin)
{
    return chemin.size() >= 2 && chemin.at(1) == u':' && chemin.at(0).isLetter()
           && (chemin.size() == 2 || chemin.at(2) == u'\\' || chemin.at(2) == u'/');
}
} // namespace

Ouverture choisir_ouverture(const QString& cible)
{
    QString texte = cible;
    if (const qsizetype nul = texte.indexOf(QChar(0)); nul >= 0)
        texte.truncate(nul);
    if (texte.trimmed().isEmpty())
        return {};
    if (est_url(texte))
        return {Ouverture::Url, texte};

    const QFileInfo info(chemin_natif(texte));
    if (!info.exists()) {
        if (texte.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            return {Ouverture::Url, QStringLiteral("http://") + texte};
        return {};
    }
    const QString absolu = QDir::cleanPath(info.absoluteFilePath());
    if (info.isFile() && info.isExecutable())
        return {Ouverture::Executable, absolu};
    return {Ouverture::Bureau, absolu};
}

QString dossier_de_travail(const QString& dossier)
{
    if (!dossier.isEmpty() && !chemin_windows(dossier)) {
        const QFileInfo info(chemin_natif(dossier));
        if (info.isDir())
            return QDir::cleanPath(info.absoluteFilePath());
    }
    return QDir::homePath();
}

void lancer_fichier(Plateforme& plateforme, const QString& cible)
{
    try {
        const qsizetype nul = cible.indexOf(QChar(u'\0'));
        plateforme.ouvrir(nul < 0 ? cible : cible.left(nul), QDir::homePath());
    } catch (...) {
    }
}

} // namespace dalmor
