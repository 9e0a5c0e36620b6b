// Build tool: paints the skin at the normal density and writes its raw
// premultiplied ARGB pixels, to be compiled into the executable.

#include "art.h"

#include <QFile>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QImage peau = dalmor::peindre_peau(1.0).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile sortie(QString::fromLocal8Bit(argv[1]));
    if (peau.size() != QSize(800, 600) || peau.bytesPerLine() != 800 * 4 || !sortie.open(QIODevice::WriteOnly))
        return 1;
    const qint64 taille = qint64(peau.bytesPerLine()) * peau.height();
    return sortie.write(reinterpret_cast<const char*>(peau.constBits()), taille) == taille ? 0 : 1;
}
