#pragma once
// The checker of a media tree: reads it with the interface's own readers, as
// the interface will, and says what the reader of the CD will see wherever
// the interface would silently forgive a mistake.

#include "atelier/constat.h"
#include "atelier/sondes.h"

#include <QString>

#include <functional>
#include <vector>

namespace dalmor::atelier {

// Called before each record is checked: the category, the record's index
// and the number of records in it.
using Etape = std::function<void(const QString& rubrique, int fiche, int fiches)>;

// `dossier` is the root that holds zelvo/, which will be the CD's root.
// Findings come sorted by file and line. `lu`, when given, receives what was
// read.
// `deux_interfaces`: the disc made from the folder carries both interfaces
// (entries that open on one system only are then warned of).
std::vector<Constat> verifier(const QString& dossier, Sondes& sondes, Lu* lu = nullptr, const Etape& etape = {},
                              bool deux_interfaces = false);

} // namespace dalmor::atelier
