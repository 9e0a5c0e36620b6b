#include "atelier/plateforme_muette.h"

#include "formats/chemins.h"

#include <QDir>
#include <QFileInfo>

namespace dalmor::atelier {

PlateformeMuette::PlateformeMuette(const QString& dossier)
    : programme_(racine_media(QFileInfo(dossier).absoluteFilePath()))
    , lecteur_(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()) + QLatin1Char('/'))
{
    if (lecteur_ == QStringLiteral("//"))
        lecteur_ = QStringLiteral("/");
}

} // namespace dalmor::atelier
