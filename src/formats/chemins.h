#pragma once
// Paths of the CD: the interface builds them with backslashes, as they were
// authored; this turns them into native paths.

#include <QString>

namespace dalmor {

// Backslashes become '/', and every component that does not exist with its
// exact letter case is replaced by the one entry of its folder whose name
// matches without regard to case (CDs are authored on case-insensitive systems).
// A relative path starting with ':' gets "./" in front, so that it never
// names one of Qt's embedded resources.
QString chemin_natif(const QString& chemin);

// The mount point of the file system that holds `dossier`, ending with '/'.
QString point_de_montage(const QString& dossier);

// The media root reported for a program folder: the folder without a final
// separator, or with one when the folder is itself a mount point (the root of
// a drive).
QString racine_media(const QString& dossier_programme);

// True for a target that names a URL (a scheme such as http: or mailto:), not a path.
bool est_url(const QString& cible);

} // namespace dalmor
