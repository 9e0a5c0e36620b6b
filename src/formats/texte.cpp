#include "formats/texte.h"

namespace dalmor {

namespace {

// Windows-1252 is Latin-1 but for 0x80 to 0x9F. The five bytes it leaves
// undefined there give the control character of the same value, as the
// converters of ICU and of Windows do. A table rather than a converter: the
// converter's library and data would be read from the disc before the first
// frame, for the one file read then (interface.ini).
constexpr char16_t de_80_a_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString depuis_cp1252(QByteArrayView octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(texte.data());
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        *d++ = b >= 0x80 && b < 0xA0 ? de_80_a_9f[b - 0x80] : char16_t(b);
    }
    return texte;
}

} // namespace dalmor
