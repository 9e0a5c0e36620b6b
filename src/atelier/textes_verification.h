#pragma once
// What the checker's jobs share: the interface's own readers through the
// tool's Qt strings and bytes, and how a finding quotes what it read.

#include "formats/profil.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace dalmor::atelier::verification {

// The core's readers, converted at this one place.
QString chemin_natif_qt(const QString& chemin);
QString lire_profil_qt(const QString& section, const QString& cle, const QString& defaut, const QString& chemin,
                       int taille_tampon = tampon_profil);
std::optional<int> ligne_profil_qt(const QString& section, const QString& cle, const QString& chemin);
SectionProfil section_profil_qt(const QString& section, const QString& chemin);
std::optional<QByteArray> lire_fichier_qt(const QString& natif, qint64 max);
QString depuis_cp1252_qt(QByteArrayView octets);
QString decoder_qt(QByteArrayView octets);
bool est_fichier_qt(const QString& natif);
bool est_url_qt(const QString& cible);

QString guillemets(const QString& s);
// A text as a French list: "a, b et c".
QString enumeration(const QStringList& l);
// A duration as the makers read it: "1,5 s", "12 s".
QString secondes(double s);
// A value the interface cuts to 49 characters, and what it shows of it.
QString coupe_49(const QString& entier, const QString& coupe, const QString& effet);

// UTF-8 text that a Windows-1252 reader misreads: valid UTF-8 holding at least
// one character beyond ASCII. The byte offset of the first such character.
std::optional<qsizetype> utf8_mal_lu(QByteArrayView octets);
// The same, a byte order mark put aside: the offset of the first accented
// character after it.
std::optional<qsizetype> utf8_accentue(QByteArrayView octets);
// What the accents of UTF-8 text become when read as Windows-1252, a few of
// those the text holds: "« é » devient « Ã© », « à » devient « Ã  »".
QString accents_mal_lus(QByteArrayView octets);
// A file written in UTF-16 (its byte order mark).
bool utf16(QByteArrayView octets);
// The line holding byte `pos`, decoded as the interface does (Windows-1252).
QString ligne_lue(QByteArrayView octets, qsizetype pos);

// The first component of a native path below `racine` that does not exist,
// letter case ignored, as a backslash path from `racine`; empty when all exist.
QString premier_manquant(const QString& natif, const QString& racine);

} // namespace dalmor::atelier::verification
