/*
 * Throttles progress text to a FILE. On a terminal each step overwrites one line; elsewhere steps
 * become lines. ligne() first clears an open step line, so lasting lines start at the beginning of
 * a line.
 */
#include "atelier/progression.h"

#include <unistd.h>

namespace dalmor::atelier {

Progression::Progression(FILE* f)
    : f_(f)
    , terminal_(f && ::isatty(::fileno(f)))
{
    depuis_.start();
}

void Progression::etape(const QString& texte)
{
    if (!f_)
        return;
    const qint64 maintenant = depuis_.elapsed();
    const qint64 pas = terminal_ ? 100 : 10000;
    // No step is written before the first interval has passed. For a log, the first line waits ten
    // seconds, then comes at most once every 10000 ms.
    if (derniere_ >= 0 ? maintenant - derniere_ < pas : maintenant < pas)
        return;
    derniere_ = maintenant;
    if (terminal_) {
        ecrire(QStringLiteral("\r") + texte + QStringLiteral("\x1b[K"));
        ligne_ouverte_ = true;
    } else {
        ecrire(texte + QLatin1Char('\n'));
    }
}

void Progression::ligne(const QString& texte)
{
    if (!f_)
        return;
    effacer();
    ecrire(texte + QLatin1Char('\n'));
}

void Progression::effacer()
{
    if (f_ && ligne_ouverte_)
        ecrire(QStringLiteral("\r\x1b[K"));
    ligne_ouverte_ = false;
}

Etape Progression::etape_fiches(const QString& prefixe)
{
    return [this, prefixe](const QString& rubrique, int fiche, int fiches) {
        // fiche is 0-based and shown 1-based, so fiche 0 of 12 reads "fiche 1 sur 12".
        etape(QStringLiteral("%1 : %2, fiche %3 sur %4").arg(prefixe, rubrique).arg(fiche + 1).arg(fiches));
    };
}

void Progression::ecrire(const QString& t)
{
    const QByteArray o = t.toUtf8();
    std::fwrite(o.constData(), 1, static_cast<size_t>(o.size()), f_);
    std::fflush(f_);
}

} // namespace dalmor::atelier
