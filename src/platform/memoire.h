#pragma once
// Leaving the disc behind: the program's own code and data, mapped from the
// files it was started from, copied into the process's memory, so that a disc
// taken out of its drive while the window is open ends nothing badly. Linux.

#include <cstddef>
#include <string>

namespace dalmor {

struct CopieEnMemoire {
    std::size_t octets = 0; // bytes of the mappings now in the process's own memory
    int zones = 0;          // mappings copied
    int echecs = 0;         // mappings left as they were (unreadable, or the system refused)
};

// Copies every private mapping of a file below `dossier` (an absolute path)
// into anonymous memory at the same address, with the same contents and
// protection, so that no page of it is ever read from the file again. What
// was already copied is no longer a file's and is left alone: calling it again
// only takes what was mapped since (a module loaded later). Safe to run on
// any thread while others run the code being copied.
CopieEnMemoire copier_en_memoire(const std::string& dossier);

} // namespace dalmor
