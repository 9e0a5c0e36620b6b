#pragma once
// The checker of a media tree: reads it with the interface's own readers, as
// the interface will, and says what the reader of the CD will see wherever
// the interface would silently forgive a mistake.

#include "atelier/constat.h"
#include "atelier/sondes.h"

#include <QString>

#include <vector>

namespace dalmor::atelier {

// `dossier` is the root that holds zelvo/, which will be the CD's root.
// Findings come sorted by file and line.
std::vector<Constat> verifier(const QString& dossier, Sondes& sondes);

} // namespace dalmor::atelier
