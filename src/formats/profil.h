#pragma once
// Reader of profile (.ini) files: [section] lines and key=value lines, names
// compared without regard to letter case. Never writes.

#include <QString>

namespace dalmor {

// Size of the buffer the interface reads most values into: 49 characters and
// the terminating zero.
inline constexpr int tampon_profil = 50;

// The value of `cle` in `section` of the file at `chemin` (backslashes
// allowed), or `defaut` when the file, the section or the key is missing.
// The result is cut to taille_tampon - 1 characters; taille_tampon 0 reads the
// value whole. Windows-1252 text, or UTF-8 when the file starts with its BOM.
QString lire_profil(const QString& section, const QString& cle, const QString& defaut,
                    const QString& chemin, int taille_tampon = tampon_profil);

} // namespace dalmor
