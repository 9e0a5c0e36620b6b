#pragma once
// The sound player lives in a module of its own, libdalmor_son.so, which the
// platform loads on a thread of its own when the first sound is asked for: Qt
// Multimedia and what it brings (Qt Network, Kerberos, the audio client) are
// then read from the disc beside the start rather than before the first frame.

#include <QString>

#include <functional>

namespace dalmor {

class LecteurSon {
public:
    virtual ~LecteurSon() = default;
    // Stops the sound playing, then plays the WAV file `fichier` (a native
    // absolute path); an empty path only stops.
    virtual void jouer(const QString& fichier) = 0;
    // `rappel(fini)` is called, on the player's thread, whenever what is to
    // be heard changes: `fini` when nothing more is (played out, unreadable,
    // or no audio device).
    virtual void suivre(std::function<void(bool fini)> rappel) = 0;
};

// The module's file name, found through the program's run path, and its one
// entry point, which returns a new player living on the calling thread.
inline constexpr const char* module_son = "libdalmor_son.so";
inline constexpr const char* entree_module_son = "dalmor_son_creer";
using CreerLecteurSon = LecteurSon* (*)();

} // namespace dalmor
