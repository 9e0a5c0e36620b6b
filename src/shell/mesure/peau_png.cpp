// Writes the interface's skin as an 800 x 600 PNG file: the picture the
// toolkit's floor shows, so that both sides decode and show the same pixels.
// A name ending in .raw gets the bare pixels instead (800 x 600, 32-bit
// premultiplied ARGB in the machine's byte order), to weigh a skin that needs
// no decoding at all.
//
//   dalmor_peau_png FILE.png|FILE.raw

#include "shell/art/art.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    const QString chemin = QString::fromLocal8Bit(argv[1]);
    const QImage peau = dalmor::peindre_peau(1.0);
    bool ecrit = false;
    if (chemin.endsWith(QLatin1String(".raw"))) {
        QFile f(chemin);
        ecrit = f.open(QIODevice::WriteOnly)
                && f.write(reinterpret_cast<const char*>(peau.constBits()), peau.sizeInBytes()) == peau.sizeInBytes();
    } else {
        ecrit = peau.save(chemin);
    }
    if (!ecrit) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
