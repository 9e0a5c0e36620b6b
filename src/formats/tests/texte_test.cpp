#include "formats/texte.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace dalmor;

// Every byte decodes as the system's Windows-1252 converter decodes it,
// the five bytes the code page leaves undefined included.
TEST(Texte, CommeLeConvertisseurWindows1252)
{
    QStringDecoder reference("windows-1252");
    if (!reference.isValid())
        GTEST_SKIP() << "this Qt has no Windows-1252 converter to compare with";
    QByteArray tous;
    for (int b = 0; b < 256; ++b)
        tous.append(char(b));
    const QString attendu = reference.decode(tous);
    const QString obtenu = depuis_cp1252(tous);
    ASSERT_EQ(obtenu.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(obtenu[b].unicode(), attendu[b].unicode()) << "byte " << b;
}

TEST(Texte, PointsConnus)
{
    struct Cas {
        const char* octets;
        const char16_t* texte;
    };
    const Cas cas[] = {
        {"", u""},
        {"Num\xe9ro en cours", u"Numéro en cours"},
        {"\x80 \x9c\x9f", u"€ œŸ"},
        {"\x81\x8d\x8f\x90\x9d", u"\u0081\u008d\u008f\u0090\u009d"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(depuis_cp1252(QByteArrayView(c.octets)), QString::fromUtf16(c.texte)) << c.octets;
    // A zero byte is a character like any other.
    EXPECT_EQ(depuis_cp1252(QByteArrayView("a\0b", 3)), QString::fromUtf16(u"a\u0000b", 3));
}
