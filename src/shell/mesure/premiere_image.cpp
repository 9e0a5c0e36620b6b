/*
 * Reports when a watched window first shows and how much memory the process peaked at. The
 * constructor installs the object as the window's event filter, and the first paint queues a
 * zero-delay callback that prints the monotonic time and, if asked, quits. The caller runs
 * rapporter_memoire once the event loop returns.
 */
#include "premiere_image.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace dalmor::mesure {

qint64 maintenant_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FinPremiereImage::FinPremiereImage(QWidget* fenetre, bool quitter)
    : QObject(fenetre), fenetre_(fenetre), quitter_(quitter)
{
    fenetre->installEventFilter(this);
}

bool FinPremiereImage::eventFilter(QObject* objet, QEvent* e)
{
    // vue_ makes only the first paint count; later paints pass through untouched.
    if (!vue_ && objet == fenetre_ && e->type() == QEvent::Paint) {
        vue_ = true;
        // Queued: the children are painted and the frame flushed after this
        // event, within the same pass.
        QTimer::singleShot(0, this, [this] {
            std::printf("premiere_image_ns %lld\n", static_cast<long long>(maintenant_ns()));
            std::fflush(stdout);
            if (quitter_)
                QCoreApplication::quit();
        });
    }
    // False lets every event, the first paint included, reach the window.
    return false;
}

void rapporter_memoire()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("rss_max_ko %ld\n", r.ru_maxrss);
    std::fflush(stdout);
}

} // namespace dalmor::mesure
