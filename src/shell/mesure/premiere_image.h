#pragma once
// Ends a measured program once its window has shown its first frame.
//
// On the first paint event of the window, a zero-delay timer is queued: it
// runs once the whole paint pass (the window and its children, then the
// flush to the screen) is over. It then prints, on standard output,
//   premiere_image_ns <CLOCK_MONOTONIC nanoseconds>
// so that whoever started the process can subtract its launch time, and ends
// the event loop (unless asked to keep running). At exit, `rapporter_memoire`
// prints the peak resident size seen by the kernel:
//   rss_max_ko <kilobytes>

#include <QObject>
#include <QWidget>

namespace dalmor::mesure {

// Monotonic clock, in nanoseconds, the same for every process of the machine.
qint64 maintenant_ns();

class FinPremiereImage : public QObject {
public:
    // Watches `fenetre` (a top-level widget). With `quitter` false the program
    // goes on after printing.
    FinPremiereImage(QWidget* fenetre, bool quitter);

    bool vue() const { return vue_; }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QWidget* fenetre_;
    bool quitter_;
    bool vue_ = false;
};

void rapporter_memoire();

} // namespace dalmor::mesure
