/*
 * Derives the silent platform's two paths from one absolute folder: its media root, and the
 * cleaned folder ending in one slash, so "/" stays "/".
 */
#include "atelier/plateforme_muette.h"

#include "formats/chemins.h"

#include <QDir>
#include <QFileInfo>

namespace dalmor::atelier {

PlateformeMuette::PlateformeMuette(const QString& dossier)
    : programme_(racine_media(QFileInfo(dossier).absoluteFilePath().toStdString()))
    , lecteur_(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()).toStdString() + '/')
{
    if (lecteur_ == "//")
        lecteur_ = "/";
}

} // namespace dalmor::atelier
