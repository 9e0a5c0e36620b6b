#pragma once
// Text of the CD: 8-bit Western Windows code page (Windows-1252).

#include <QByteArrayView>
#include <QString>

namespace dalmor {

// Decodes Windows-1252 bytes.
QString depuis_cp1252(QByteArrayView octets);

} // namespace dalmor
