#include "formats/fichiers.h"

#include "formats/chemins.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace dalmor {

bool est_fichier(const QString& natif)
{
    return !natif.isEmpty() && QFileInfo(natif).isFile();
}

std::optional<QByteArray> lire_fichier(const QString& natif, qint64 max)
{
    if (!est_fichier(natif))
        return std::nullopt;
    QFile fichier(natif);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asking for the cap itself would reserve it on every read.
    QByteArray octets = fichier.read(std::clamp(fichier.size(), qint64(0), max));
    if (fichier.error() != QFileDevice::NoError)
        return std::nullopt;
    return octets;
}

bool fichier_existe(const QString& chemin)
{
    try {
        if (chemin.isEmpty() || chemin.contains(QChar(u'\0')))
            return false;
        const QString natif = chemin_natif(chemin);
        // Only a plain file: opening a pipe would block.
        if (!est_fichier(natif))
            return false;
        QFile fichier(natif);
        const bool ouvert = fichier.open(QIODevice::ReadOnly);
        fichier.close();
        return ouvert;
    } catch (...) {
        return false;
    }
}

} // namespace dalmor
