// Build tool: paints the skin and every picture at the normal density and
// writes their raw premultiplied ARGB pixels, in the order art_inclus.h gives,
// to be compiled into the executable.

#include "shell/art/art.h"
#include "shell/art/art_inclus.h"

#include <QFile>
#include <QGuiApplication>

namespace {

bool ecrire(QFile& sortie, const QImage& peinte, QSize taille)
{
    const QImage img = peinte.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.size() != taille || img.bytesPerLine() != taille.width() * 4)
        return false;
    const qint64 n = qint64(img.bytesPerLine()) * img.height();
    return sortie.write(reinterpret_cast<const char*>(img.constBits()), n) == n;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile sortie(QString::fromLocal8Bit(argv[1]));
    if (!sortie.open(QIODevice::WriteOnly))
        return 1;
    if (!ecrire(sortie, dalmor::peindre_peau(1.0), QSize(dalmor::peau_largeur, dalmor::peau_hauteur)))
        return 1;
    for (const auto& d : dalmor::table_controles())
        if (d.image_largeur > 0
            && !ecrire(sortie, dalmor::peindre_image(d.id, 1.0), QSize(d.image_largeur, d.image_hauteur)))
            return 1;
    return 0;
}
