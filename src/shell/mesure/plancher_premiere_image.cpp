// The toolkit's floor for the first frame: a frameless 800 x 600 top-level
// window showing one 800 x 600 picture read from a PNG file, centred on the
// screen as the interface is, ending right after its first frame.
//
//   plancher_premiere_image PICTURE.png [--sans-fin]

#include "premiere_image.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PICTURE.png [--sans-fin]\n", argv[0]);
        return 2;
    }
    const bool sans_fin = argc > 2 && std::strcmp(argv[2], "--sans-fin") == 0;
    int nb = 1;
    QApplication app(nb, argv);

    QLabel fenetre(nullptr, Qt::Window | Qt::FramelessWindowHint);
    fenetre.setFixedSize(800, 600);
    const QPixmap image(QString::fromLocal8Bit(argv[1]));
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
