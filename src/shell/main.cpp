// dalmor: the start-up interface of the Zelvo cover CD. Started from the root of
// the CD (or a copy of its media tree); reads everything from that tree.

#include "formats/chemins.h"
#include "platform/greffons.h"
#include "platform/memoire.h"
#include "platform/plateforme_qt.h"
#include "shell/shapedform.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <thread>

namespace {

// The interface logs nothing: the toolkit's remarks (no audio device, a sound
// it cannot decode, its runtime folder) stay out of the user's terminal. Only
// a fatal error, after which the toolkit ends the program, is still told.
QtMessageHandler message_par_defaut = nullptr;

// Once the window is up and its first banner shown, the program's own code and
// data (its Qt on the disc) are copied from the disc into memory, on a thread
// of their own: a disc taken out of its drive afterwards ends nothing badly.
// The sound module, loaded later on its own thread, is copied there.
constexpr int copie_apres_ms = 2000;

void messages_du_toolkit(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (type == QtFatalMsg && message_par_defaut)
        message_par_defaut(type, contexte, message);
}

} // namespace

int main(int argc, char** argv)
{
    message_par_defaut = qInstallMessageHandler(messages_du_toolkit);
    dalmor::preparer_greffons();
    // The interface reads no command line: the toolkit gets the program name only.
    int nb = argc > 0 ? 1 : 0;
    QApplication app(nb, argv);
    // No display name: the toolkit would append it to every window's title,
    // and the message boxes' titles stand alone.
    QApplication::setApplicationName(QStringLiteral("Dalmor"));
    dalmor::installer_polices();

    dalmor::PlateformeQt plateforme;
    dalmor::Shapedform fenetre(plateforme);
    if (!fenetre.Form_Load())
        return 0;
    QTimer::singleShot(copie_apres_ms, [] {
        std::thread([dossier = dalmor::dossier_de_l_executable()] {
            dalmor::copier_en_memoire(dossier);
        }).detach();
    });
    return QApplication::exec();
}
