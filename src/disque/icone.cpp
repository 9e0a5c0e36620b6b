// Writes the machine's icon, for the root of the disc: the mark of the
// window's icon, painted at the given size, as a PNG file (the Linux
// desktop's) or, for a FILE ending in .ico, a Windows icon (AUTORUN.INF's).
//   dalmor_disque_icone FILE [SIZE]

#include "shell/art/peinture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SIZE]\n", argv[0]);
        return 2;
    }
    const int cote = argc > 2 ? std::atoi(argv[2]) : 256;
    if (cote < 16 || cote > 1024) {
        std::fprintf(stderr, "size out of range: %d\n", cote);
        return 2;
    }
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        dalmor::art::peindre_marque(p, QRectF(0, 0, cote, cote));
    }
    const QString fichier = QString::fromLocal8Bit(argv[1]);
    const char* format = fichier.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive) ? "ICO" : "PNG";
    if (!image.save(fichier, format)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
