// libdalmor_son.so: the sound player over QSoundEffect.

#include "platform/son/son.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class LecteurQt : public dalmor::LecteurSon {
public:
    void jouer(const QString& fichier) override
    {
        son_.stop();
        // Cleared first so the file is read again: every cue is looked up by
        // its path each time, and a file taken away since plays nothing.
        son_.setSource(QUrl());
        if (fichier.isEmpty())
            return;
        son_.setSource(QUrl::fromLocalFile(fichier));
        son_.play();
    }

private:
    QSoundEffect son_;
};

} // namespace

extern "C" Q_DECL_EXPORT dalmor::LecteurSon* dalmor_son_creer()
{
    return new LecteurQt;
}
