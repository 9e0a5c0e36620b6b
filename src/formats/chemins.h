#pragma once
// Paths of the CD: the interface builds them with backslashes, as they were
// authored; this turns them into native paths.

#include <QByteArray>
#include <QString>

namespace dalmor {

// Backslashes become '/', and every component that does not exist with its
// exact letter case is replaced by the one entry of its folder whose name
// matches without regard to case (CDs are authored on case-insensitive systems).
// A relative path starting with ':' gets "./" in front, so that it never
// names one of Qt's embedded resources.
QString chemin_natif(const QString& chemin);

// A path that names the folder whose bytes are given, exactly. The toolkit
// decodes a file name as UTF-8, losing any byte that is not (an old Latin-1
// disc label gives some), and a media path takes every backslash for a
// separator. A folder whose name comes through both unchanged is named by
// that name; any other by /proc/<pid>/fd/<n>, a descriptor of the folder held
// open for the life of the process, which this process and the programs it
// starts can all follow.
QString chemin_fidele(const QByteArray& dossier);

// The folder of the running executable, as chemin_fidele names it.
QString dossier_de_l_executable();

// The mount point of the file system that holds `dossier` (or, when it does
// not exist, its nearest existing parent), ending with '/', as chemin_fidele
// names it.
QString point_de_montage(const QString& dossier);

// The media root reported for a program folder: the folder without a final
// separator, or with one when the folder is itself a mount point (the root of
// a drive).
QString racine_media(const QString& dossier_programme);

// True for a target that names a URL (a scheme such as http: or mailto:), not a path.
bool est_url(const QString& cible);

} // namespace dalmor
