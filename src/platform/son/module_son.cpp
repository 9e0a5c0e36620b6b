// libdalmor_son.so: the sound player over QSoundEffect.

#include "platform/son/son.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

namespace {

class LecteurQt : public dalmor::LecteurSon {
public:
    LecteurQt()
    {
        QObject::connect(&son_, &QSoundEffect::statusChanged, [this] { signaler(); });
        QObject::connect(&son_, &QSoundEffect::playingChanged, [this] { signaler(); });
    }

    void suivre(std::function<void(bool)> rappel) override { rappel_ = std::move(rappel); }

    void jouer(const QString& fichier) override
    {
        // Quiet while the source changes: the stop of the old cue is no end of the new.
        const QSignalBlocker silence(son_);
        son_.stop();
        // Cleared first so the file is read again: every cue is looked up by
        // its path each time, and a file taken away since plays nothing.
        son_.setSource(QUrl());
        if (!fichier.isEmpty()) {
            son_.setSource(QUrl::fromLocalFile(fichier));
            son_.play();
        }
        muet_ = QMediaDevices::defaultAudioOutput().isNull();
        signaler();
    }

private:
    bool fini() const
    {
        const QSoundEffect::Status etat = son_.status();
        // With no device the effect never stops "playing": once it has read
        // its file there is nothing more to wait for.
        return etat == QSoundEffect::Error || etat == QSoundEffect::Null
               || (etat == QSoundEffect::Ready && (muet_ || !son_.isPlaying()));
    }

    void signaler()
    {
        if (rappel_)
            rappel_(fini());
    }

    QSoundEffect son_;
    bool muet_ = false;
    std::function<void(bool)> rappel_;
};

} // namespace

extern "C" Q_DECL_EXPORT dalmor::LecteurSon* dalmor_son_creer()
{
    return new LecteurQt;
}
