#include "formats/bannieres.h"

#include "formats/chemins.h"

#include <QDir>

#include <algorithm>

namespace dalmor {

namespace {

// A target of the form root\path\below\the\drive\root (lower case only).
const QString prefixe_racine = QStringLiteral("root");

// The pattern's folder (up to its last separator) and its name part.
std::pair<QString, QString> decouper_motif(const QString& motif)
{
    const qsizetype fin = std::max(motif.lastIndexOf(QLatin1Char('\\')),
                                   motif.lastIndexOf(QLatin1Char('/')));
    if (fin < 0)
        return {QString(), motif};
    return {motif.left(fin + 1), motif.mid(fin + 1)};
}

} // namespace

bool avant_banniere(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList fichiers_du_motif(const QString& motif)
{
    const auto [dossier, noms] = decouper_motif(motif);
    QDir dir(dossier.isEmpty() ? QStringLiteral(".") : chemin_natif(dossier));
    // "*.*" matches every name, with or without a dot, as on the CD's home system.
    if (!noms.isEmpty() && noms != u"*.*" && noms != u"*")
        dir.setNameFilters({noms}); // without QDir::CaseSensitive: case-insensitive
    // QDir::Files without Hidden or System: regular files and links to them;
    // no folders, dot files, pipes, sockets, devices or broken links.
    QStringList trouves = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // A name holding a backslash could not be addressed through the media
    // paths, which use it as their separator.
    trouves.removeIf([](const QString& n) { return n.contains(QLatin1Char('\\')); });
    return trouves;
}

QString cible_banniere(const QString& valeur, const QString& racine_lecteur)
{
    // "root" and one separator, then a path below the drive root of the program.
    if (valeur.startsWith(prefixe_racine, Qt::CaseSensitive))
        return racine_lecteur + valeur.mid(prefixe_racine.size() + 1);
    return valeur;
}

} // namespace dalmor
