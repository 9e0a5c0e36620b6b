// The interface's real start-up, measured: the same steps as the dalmor
// executable (application, fonts, platform, window, load), on the media tree
// beside this executable, ending right after the window's first frame.
//
//   dalmor_premiere_image [--sans-fin] [--etapes]
//
// --sans-fin keeps the interface running after the first frame (idle
// measures); --etapes prints the time of each start-up step on the error
// output. The instance lock carries this process's id, so a measure never
// meets a running interface nor another measure.

#include "platform/plateforme_qt.h"
#include "premiere_image.h"
#include "shell/shapedform.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using dalmor::mesure::maintenant_ns;

int main(int argc, char** argv)
{
    bool sans_fin = false;
    bool etapes = false;
    for (int i = 1; i < argc; ++i) {
        sans_fin |= std::strcmp(argv[i], "--sans-fin") == 0;
        etapes |= std::strcmp(argv[i], "--etapes") == 0;
    }
    const qint64 t0 = maintenant_ns();
    auto noter = [&](const char* etape) {
        if (etapes)
            std::fprintf(stderr, "%-22s %8.2f ms\n", etape, double(maintenant_ns() - t0) / 1e6);
    };

    int nb = argc > 0 ? 1 : 0;
    QApplication app(nb, argv);
    QApplication::setApplicationName(QStringLiteral("Dalmor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dalmor"));
    dalmor::installer_polices();
    noter("application");

    dalmor::PlateformeQt plateforme(QCoreApplication::applicationDirPath().toStdString(),
                                    QStringLiteral("dalmor-mesure-%1").arg(::getpid()));
    // As the interface: the sound player loads after the first frame.
    plateforme.retenir_sons();
    dalmor::Shapedform fenetre(plateforme);
    noter("fenetre construite");
    dalmor::mesure::FinPremiereImage fin(&fenetre, !sans_fin);
    if (!fenetre.Form_Load()) {
        std::fprintf(stderr, "start-up ended the program\n");
        return 1;
    }
    noter("Form_Load");
    if (sans_fin)
        QTimer::singleShot(0, [&] { plateforme.liberer_sons(); });
    if (etapes)
        QTimer::singleShot(0, [&] { noter("premier tour de boucle"); });
    const int code = QApplication::exec();
    noter("fin");
    dalmor::mesure::rapporter_memoire();
    return code;
}
