#include "formats/texte.h"

#include <QStringDecoder>

namespace dalmor {

QString depuis_cp1252(QByteArrayView octets)
{
    QStringDecoder decodeur("windows-1252");
    if (!decodeur.isValid())
        return QString::fromLatin1(octets); // a Qt built without the codec: close enough
    return decodeur.decode(octets);
}

} // namespace dalmor
