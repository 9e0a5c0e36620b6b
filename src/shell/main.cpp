// dalmor: the start-up interface of the Zelvo cover CD. Started from the root of
// the CD (or a copy of its media tree); reads everything from that tree.

#include "platform/plateforme_qt.h"
#include "shell/shapedform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The interface reads no command line: the toolkit gets the program name only.
    int nb = argc > 0 ? 1 : 0;
    QApplication app(nb, argv);
    QApplication::setApplicationName(QStringLiteral("Dalmor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dalmor"));
    dalmor::installer_polices();

    dalmor::PlateformeQt plateforme;
    dalmor::Shapedform fenetre(plateforme);
    if (!fenetre.Form_Load())
        return 0;
    return QApplication::exec();
}
