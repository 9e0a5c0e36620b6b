#pragma once
// Leaving the disc behind: the program's own code and data, mapped from the
// files it was started from, copied into the process's memory, so that a disc
// taken out of its drive while the window is open ends nothing badly. Linux.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dalmor {

struct CopieEnMemoire {
    std::size_t octets = 0; // bytes of the mappings now in the process's own memory
    int zones = 0;          // mappings copied
    int echecs = 0;         // mappings left as they were (unreadable, or the system refused)
};

// A range of addresses, its end excluded.
struct Plage {
    std::uintptr_t debut = 0;
    std::uintptr_t fin = 0;
};

// The segments of the program and the libraries the loader has loaded from
// files below `dossier` (an absolute path).
std::vector<Plage> segments_charges(const std::string& dossier);

// Copies every private mapping of a file below `dossier` that lies within
// `permises` into anonymous memory at the same address, with the same contents
// and protection, so that no page of it is ever read from the file again.
// What was already copied is no longer a file's and is left alone: calling it
// again only takes what was mapped since (a module loaded later). Safe to run
// on any thread while others run the code being copied.
CopieEnMemoire copier_en_memoire(const std::string& dossier, const std::vector<Plage>& permises);

// The same for the program's own code and data and its libraries below
// `dossier`, as the loader lists them once loaded whole: a library another
// thread is loading at that moment, still being mapped, is left to a later
// call, since copying it would undo what the loader maps next.
CopieEnMemoire copier_en_memoire(const std::string& dossier);

// For a module loaded once the program runs (the sound player): copies what
// was loaded since the program's own copy, or nothing before that copy,
// which will take the module with the rest. The two never run at once, so a
// module loaded while the program's copy runs is copied once it is done.
CopieEnMemoire copier_module_en_memoire(const std::string& dossier);
// The program's own copy, after which copier_module_en_memoire copies.
CopieEnMemoire copier_programme_en_memoire(const std::string& dossier);

// The reader's own reads go first. The window notes each press and key
// (noter_action); background work that reads the disc calls
// ceder_au_lecteur() between its pieces, which returns once the reader has
// been still for `calme_ms`: what a press reads (a catalogue, the code that
// fills a list, a sound) then meets an idle drive.
inline constexpr int calme_ms = 1000;
void noter_action();
void ceder_au_lecteur();

} // namespace dalmor
