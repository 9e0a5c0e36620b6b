// Build tool: paints the skin and every picture at the normal density and
// writes their premultiplied ARGB pixels, each compressed as one LZ4 block
// after its size (4 bytes, little-endian), in the order art_inclus.h gives,
// to be compiled into the executable.

#include "shell/art/art.h"
#include "shell/art/art_inclus.h"

#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

#include <lz4hc.h>

#include <vector>

namespace {

bool ecrire(QFile& sortie, const QImage& peinte, QSize taille)
{
    const QImage img = peinte.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.size() != taille || img.bytesPerLine() != taille.width() * 4)
        return false;
    const int n = int(img.sizeInBytes());
    std::vector<char> bloc(size_t(LZ4_compressBound(n)));
    const int compresse = LZ4_compress_HC(reinterpret_cast<const char*>(img.constBits()), bloc.data(), n,
                                       int(bloc.size()), LZ4HC_CLEVEL_MAX);
    if (compresse <= 0)
        return false;
    char entete[4];
    qToLittleEndian(quint32(compresse), entete);
    return sortie.write(entete, 4) == 4 && sortie.write(bloc.data(), compresse) == compresse;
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
