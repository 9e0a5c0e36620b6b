#pragma once
// Reading the CD's files safely: only plain files are opened, so that a pipe
// or a device in a badly authored tree can neither block nor flood the reader.

#include <QByteArray>
#include <QString>
#include <optional>

namespace dalmor {

// True for a plain file, or a link to one (native path).
bool est_fichier(const QString& natif);

// The bytes of a plain file, at most `max` of them; nothing for a folder, a
// pipe, a device or a file that cannot be read.
std::optional<QByteArray> lire_fichier(const QString& natif, qint64 max);

// True when the file (backslashes allowed) is a plain file that can be
// opened for reading.
bool fichier_existe(const QString& chemin);

} // namespace dalmor
