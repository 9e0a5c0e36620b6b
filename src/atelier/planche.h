#pragma once
// The proof sheet: for each category in the order of the wheel, the list and
// every record exactly as the interface's window shows them (its own controls,
// fonts and pictures, the language flag and the action pictogram included),
// several to an A4 page with the entry's number, file and line; then the help
// entries as the panel shows them.

#include <QString>

#include <cstdio>

namespace dalmor::atelier {

// Writes the PDF at `sortie`. A line of progress goes to `progression` (none
// when null). False when the file cannot be written.
bool ecrire_planche(const QString& dossier, const QString& sortie, FILE* progression);

} // namespace dalmor::atelier
