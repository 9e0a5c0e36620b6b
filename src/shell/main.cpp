// dalmor: the start-up interface of the Zelvo cover CD. Started from the root of
// the CD (or a copy of its media tree); reads everything from that tree.

#include "platform/greffons.h"
#include "platform/plateforme_qt.h"
#include "shell/shapedform.h"

#include <QApplication>

namespace {

// The interface logs nothing: the toolkit's remarks (no audio device, a sound
// it cannot decode, its runtime folder) stay out of the user's terminal. Only
// a fatal error, after which the toolkit ends the program, is still told.
QtMessageHandler message_par_defaut = nullptr;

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
    return QApplication::exec();
}
