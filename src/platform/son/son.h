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

// Where the module is looked for, from the program's own folder: beside the
// private Qt, the program at the disc's root or lying in it. Always by a full
// path, never by a bare name, which the loader would also look for in the
// current folder through an empty run-path entry.
inline constexpr const char* modules_son[] = {"qt/lib/libdalmor_son.so", "lib/libdalmor_son.so"};
// Its one entry point, which returns a new player living on the calling thread.
inline constexpr const char* entree_module_son = "dalmor_son_creer";
using CreerLecteurSon = LecteurSon* (*)();

} // namespace dalmor
