// The toolkit's floor for the first frame: a frameless 800 x 600 top-level
// window showing one 800 x 600 picture read from a PNG file, centred on the
// screen as the interface is, ending right after its first frame. With
// --rempli in place of the picture, a filled pixmap: no file, no decoding.
//
//   plancher_premiere_image PICTURE.png|--rempli [--sans-fin]

#include "premiere_image.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PICTURE.png|--rempli [--sans-fin]\n", argv[0]);
        return 2;
    }
    const bool sans_fin = argc > 2 && std::strcmp(argv[2], "--sans-fin") == 0;
    int nb = 1;
    QApplication app(nb, argv);

    QLabel fenetre(nullptr, Qt::Window | Qt::FramelessWindowHint);
    fenetre.setFixedSize(800, 600);
    const bool rempli = std::strcmp(argv[1], "--rempli") == 0;
    QPixmap image = rempli ? QPixmap(800, 600) : QPixmap(QString::fromLocal8Bit(argv[1]));
    if (rempli) {
        // About the skin's metal, with a darker right half: a watcher from
        // outside tells a picture from a cleared window by its two colours.
        image.fill(QColor(0x8c, 0x90, 0x96));
        QPainter(&image).fillRect(400, 0, 400, 600, QColor(0x5a, 0x5e, 0x64));
    }
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    fenetre.setPixmap(image);
    dalmor::mesure::FinPremiereImage fin(&fenetre, !sans_fin);
    if (QScreen* ecran = fenetre.screen())
        fenetre.move(ecran->availableGeometry().center() - fenetre.rect().center());
    fenetre.show();
    const int code = QApplication::exec();
    dalmor::mesure::rapporter_memoire();
    return code;
}
