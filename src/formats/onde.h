#pragma once
// The length of a sound cue: a RIFF wave file, read from its header.

#include <QByteArrayView>
#include <optional>

namespace dalmor {

// How much of a wave file `duree_onde` needs at most: the chunks before the
// sound data are a few dozen bytes in practice.
inline constexpr qsizetype entete_onde_max = 64 * 1024;

// Playing time in milliseconds (rounded up) of a wave file whose first bytes
// are `debut` and whose whole size is `taille`: the sound data the file holds,
// at the byte rate of its format chunk. Nothing when it is no wave file, or
// when its header is cut short or gives no byte rate.
std::optional<int> duree_onde(QByteArrayView debut, qint64 taille);

} // namespace dalmor
