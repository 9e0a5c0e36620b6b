// dalmor: the start-up interface of the Zelvo cover CD. Started from the root of
// the CD (or a copy of its media tree); reads everything from that tree.

#include "formats/chemins.h"
#include "platform/greffons.h"
#include "platform/memoire.h"
#include "platform/plateforme_qt.h"
#include "shell/prelecture/prelecture.h"
#include "shell/shapedform.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <string>
#include <thread>

#include <pthread.h>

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

// What the first frame does not need waits for it: the sound player and its
// libraries, the banners' reader, the copy of the program into memory. Each
// press and key of the reader is noted, so that this work leaves the drive to
// what the press reads.
class Guet : public QObject {
public:
    Guet(QWidget& fenetre, dalmor::PlateformeQt& plateforme) : fenetre_(fenetre), plateforme_(plateforme) {}

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            dalmor::noter_action();
            break;
        case QEvent::Paint:
            // Queued from the first paint: runs once the frame is flushed.
            if (!vu_ && objet == &fenetre_) {
                vu_ = true;
                QTimer::singleShot(0, this, [this] { apres_premiere_image(); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void apres_premiere_image()
    {
        // On a thread of its own, in the disc's order: what loads once the
        // window shows (then the sounds may load), the rest of the program's
        // files, then the copy into memory, which then finds every page in
        // memory. From then on the disc may leave its drive.
        QPointer<Guet> ici(this);
        std::thread([ici, dossier = dalmor::dossier_de_l_executable()] {
            ::pthread_setname_np(::pthread_self(), "dalmor-fond"); // seen by the disc's profiler
            const std::string liste = dossier + "/qt/prelecture.lst";
            const auto ceder = [](void*) { dalmor::ceder_au_lecteur(); };
            prelecture_suite(liste.c_str(), 1, ceder, nullptr);
            QMetaObject::invokeMethod(qApp, [ici] {
                if (ici)
                    ici->plateforme_.liberer_sons();
            });
            prelecture_suite(liste.c_str(), 2, ceder, nullptr);
            dalmor::copier_programme_en_memoire(dossier);
        }).detach();
    }

    QWidget& fenetre_;
    dalmor::PlateformeQt& plateforme_;
    bool vu_ = false;
};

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
    plateforme.retenir_sons();
    dalmor::Shapedform fenetre(plateforme);
    Guet guet(fenetre, plateforme);
    app.installEventFilter(&guet);
    if (!fenetre.Form_Load())
        return 0;
    return QApplication::exec();
}
