#pragma once
// Paths of the CD: the interface builds them with backslashes, as they were
// authored; this turns them into native paths. Paths are UTF-8 text, as
// everywhere in the core; on Linux they are the file system's bytes.

#include <filesystem>
#include <string>
#include <string_view>

namespace dalmor {

// A path of the core as the file system library takes it, and back: the
// bytes themselves on Linux, wide characters from and to UTF-8 on Windows.
std::filesystem::path chemin_fs(std::string_view chemin);
std::string texte_du_chemin(const std::filesystem::path& chemin);

// On Windows, '/' becomes '\\' and nothing else changes: its file systems
// already ignore case. Elsewhere backslashes become '/', and every component that does not exist with its
// exact letter case is replaced by the one entry of its folder whose name
// matches without regard to case (CDs are authored on case-insensitive systems).
// A relative path starting with ':' gets "./" in front, so that it never
// names one of the Qt front-end's embedded resources.
std::string chemin_natif(std::string_view chemin);

// A path that names the folder whose bytes are given, exactly. The window's
// toolkit decodes a file name as UTF-8, losing any byte that is not (an old
// Latin-1 disc label gives some), and a media path takes every backslash for
// a separator. A folder whose name comes through both unchanged is named by
// that name; any other by /proc/<pid>/fd/<n>, a descriptor of the folder held
// open for the life of the process, which this process and the programs it
// starts can all follow. (On Windows names are Unicode: the name itself.)
std::string chemin_fidele(const std::string& dossier);

// The folder of the running executable, as chemin_fidele names it.
std::string dossier_de_l_executable();

// The mount point of the file system that holds `dossier` (or, when it does
// not exist, its nearest existing parent), ending with a separator, as
// chemin_fidele names it; on Windows the root of its drive, such as "D:\".
std::string point_de_montage(std::string_view dossier);

// The media root reported for a program folder: the folder without a final
// separator, or with one when the folder is itself a mount point (the root of
// a drive).
std::string racine_media(std::string_view dossier_programme);

// True for a target that names a URL (a scheme such as http: or mailto:), not a path.
bool est_url(std::string_view cible);

} // namespace dalmor
