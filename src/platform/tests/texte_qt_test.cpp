#include "formats/texte.h"

#include <QString>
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
    const QString obtenu = QString::fromStdString(depuis_cp1252(tous.toStdString()));
    ASSERT_EQ(obtenu.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(obtenu[b].unicode(), attendu[b].unicode()) << "byte " << b;
}

